#include "kit/hints/WaitingMove.h"

#include <algorithm>

#include "engine/Bounds.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "kit/arrows/HintArrow.h"
#include "kit/drag/DragCore.h"
#include "kit/hints/Beckon.h"

namespace game::hints {

namespace {

// An item the child can see and press.
bool pressable(const engine::Object& o) {
    if (o.destroyPending() || !o.collider || !o.collider->enabled) return false;
    return !o.sprite || o.sprite->color.a > 0.0f;
}

std::optional<WaitingMove> waitingDrag(engine::Engine& engine) {
    std::optional<WaitingMove> found;
    engine.world().forEachActive([&](engine::Object& o) {
        if (found || !pressable(o)) return;
        o.forEachBehaviour([&](engine::Behaviour* b) {
            const auto* handle = dynamic_cast<const DragCore*>(b);
            if (found || handle == nullptr || !handle->isActiveAndEnabled()) return;
            if (const std::optional<DragHint> h = handle->idleHint())
                found =
                    WaitingMove{.kind = h->rubs ? WaitingMove::Kind::Rub : WaitingMove::Kind::Drag,
                                .object = h->item,
                                .from = h->from,
                                .to = h->to,
                                .itemFrom = h->itemFrom,
                                .itemTo = h->itemTo,
                                .box = h->box};
        });
    });
    return found;
}

float distance(const engine::Aabb& box, engine::Vec2 p) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    return std::max(dx, dy);
}

// A tap step shows the hint arrow over its button; the finger taps the button where the arrow
// points, a little inside its edge.
std::optional<WaitingMove> waitingTap(engine::Engine& engine) {
    const engine::Object* arrow = engine.find(hint::kArrow);
    if (arrow == nullptr || !arrow->sprite || arrow->sprite->color.a <= 0.0f) return std::nullopt;
    const engine::Vec3 a = arrow->position();
    const engine::Vec2 aim{a.x, a.y};
    std::optional<WaitingMove> found;
    float nearest = kArrowReach;
    engine.world().forEachActive([&](engine::Object& o) {
        if (o.destroyPending() || !o.tapButton || !o.tapButton->enabled) return;
        const std::optional<engine::Aabb> box = engine::spriteBox(o);
        if (!box || distance(*box, aim) > nearest) return;
        nearest = distance(*box, aim);
        constexpr float kInside = 0.2f;
        const auto into = [](float v, float lo, float hi) {
            return lo > hi ? (lo + hi) / 2.0f : std::clamp(v, lo, hi);
        };
        const engine::Vec2 at{into(aim.x, box->min.x + kInside, box->max.x - kInside),
                              into(aim.y, box->min.y + kInside, box->max.y - kInside)};
        found = WaitingMove{.kind = WaitingMove::Kind::Tap,
                            .object = o.id(),
                            .from = at,
                            .to = at,
                            .itemFrom = at,
                            .itemTo = at};
    });
    return found;
}

// A button that calls the child (the level to play next, the intro's "Next"): tapped in its
// middle.
std::optional<WaitingMove> beckoning(engine::Engine& engine) {
    std::optional<WaitingMove> found;
    engine.world().forEachActive([&](engine::Object& o) {
        if (found || o.destroyPending()) return;
        const Beckon* calling = o.behaviour<Beckon>();
        if (calling == nullptr || !calling->isActiveAndEnabled()) return;
        const engine::Vec3 p = engine::pressPoint(o);
        const engine::Vec2 at{p.x, p.y};
        found = WaitingMove{.kind = WaitingMove::Kind::Tap,
                            .object = o.id(),
                            .from = at,
                            .to = at,
                            .itemFrom = at,
                            .itemTo = at};
    });
    return found;
}

}  // namespace

std::optional<WaitingMove> waitingMove(engine::Engine& engine) {
    if (std::optional<WaitingMove> drag = waitingDrag(engine)) return drag;
    if (std::optional<WaitingMove> tap = waitingTap(engine)) return tap;
    return beckoning(engine);
}

}  // namespace game::hints
