#include "flow/play/FocusRing.h"

#include <algorithm>
#include <optional>

#include "engine/Bounds.h"
#include "engine/Engine.h"
#include "kit/UiObjects.h"

namespace game {

namespace {
// The straight sides, then the round corners, which keep their size whatever the button's.
struct Part {
    const char* name;
    const char* sprite;
};
constexpr std::array<Part, FocusRing::kParts> kLook = {{
    {"FocusTop", "focusBar"},
    {"FocusBottom", "focusBar"},
    {"FocusLeft", "focusBar"},
    {"FocusRight", "focusBar"},
    {"FocusTopLeft", "focusCornerTL"},
    {"FocusTopRight", "focusCornerTR"},
    {"FocusBottomLeft", "focusCornerBL"},
    {"FocusBottomRight", "focusCornerBR"},
}};

std::optional<engine::Aabb> ownBox(const engine::Object& o) {
    if (auto box = engine::uiBox(o)) return box;
    return engine::spriteBox(o);
}

// The button with the buttons it carries (a locked level card's "Unlock" offer below it), so
// the ring frames what the child sees as one thing and never cuts across part of it.
std::optional<engine::Aabb> drawnBox(const engine::Object& o) {
    std::optional<engine::Aabb> box = ownBox(o);
    if (!box) return std::nullopt;
    for (const engine::Object* child : o.children()) {
        if (!child->activeSelf() || !child->button) continue;
        if (const std::optional<engine::Aabb> more = ownBox(*child)) {
            box->min = {std::min(box->min.x, more->min.x), std::min(box->min.y, more->min.y),
                        box->min.z};
            box->max = {std::max(box->max.x, more->max.x), std::max(box->max.y, more->max.y),
                        box->max.z};
        }
    }
    return box;
}
}  // namespace

void FocusRing::build(engine::Engine& engine, engine::Object& parent) {
    engine::World& world = engine.world();
    engine::Object& ring = ui::object(world, kName, parent, {}, {0.0f, 0.0f});
    for (std::size_t i = 0; i < kLook.size(); ++i) {
        engine::Object& part = ui::object(world, kLook[i].name, ring, {}, {0.0f, 0.0f});
        ui::image(part, kLook[i].sprite);
        parts_[i] = engine::ObjectRef(&part);
    }
    ring.setActive(false);
    ring_ = engine::ObjectRef(&ring);
}

bool FocusRing::shown() const {
    const engine::Object* ring = ring_.get();
    return ring != nullptr && ring->activeSelf();
}

void FocusRing::hide() {
    if (engine::Object* ring = ring_.get()) ring->setActive(false);
}

void FocusRing::around(const engine::Object& button) {
    engine::Object* ring = ring_.get();
    const std::optional<engine::Aabb> box = drawnBox(button);
    if (ring == nullptr || !box) return hide();
    ring->setActive(true);
    // The ring's outer edge, and its corners' size: never more than half a side.
    const float l = box->min.x - kMargin - kThickness, r = box->max.x + kMargin + kThickness;
    const float b = box->min.y - kMargin - kThickness, t = box->max.y + kMargin + kThickness;
    const float c = std::min({kCorner, (r - l) / 2.0f, (t - b) / 2.0f});
    const float k = kThickness / 2.0f, cx = (l + r) / 2.0f, cy = (b + t) / 2.0f;
    // The sides reach a little into the corners, so no seam shows where they meet.
    constexpr float kOverlap = 0.01f;
    const float across = r - l - 2.0f * c + 2.0f * kOverlap;
    const float down = t - b - 2.0f * c + 2.0f * kOverlap;
    const std::array<std::pair<engine::Vec3, engine::Vec2>, kParts> place = {{
        {{cx, t - k, 0.0f}, {across, kThickness}},
        {{cx, b + k, 0.0f}, {across, kThickness}},
        {{l + k, cy, 0.0f}, {kThickness, down}},
        {{r - k, cy, 0.0f}, {kThickness, down}},
        {{l + c / 2.0f, t - c / 2.0f, 0.0f}, {c, c}},
        {{r - c / 2.0f, t - c / 2.0f, 0.0f}, {c, c}},
        {{l + c / 2.0f, b + c / 2.0f, 0.0f}, {c, c}},
        {{r - c / 2.0f, b + c / 2.0f, 0.0f}, {c, c}},
    }};
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        engine::Object* part = parts_[i].get();
        if (part == nullptr) continue;
        part->setPosition(place[i].first);
        part->uiRect = engine::UiRect{place[i].second};
    }
}

}  // namespace game
