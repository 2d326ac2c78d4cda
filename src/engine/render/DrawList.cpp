#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace {

// A pressed button darkens its image so a child sees the press land.
constexpr float kPressedShade = 0.78f;

Vec2 rotated(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const double r = degrees * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float largestParticle(const ParticlePreset& preset) {
    float most = 0.0f;
    for (const SizeKey& k : preset.sizeOverLife) most = std::max(most, k.multiplier);
    return preset.size.max * most;
}

// Fills the rectangle fields from a signed size (negative = mirrored) placed with `pivot` at the
// object's position and turned with the object.
void place(DrawItem& item, const Object& object, Vec2 signedSize, Vec2 pivot) {
    const Vec3 p = object.position();
    item.rotation = object.rotation().z;
    item.pivot = pivot;
    item.size = {std::abs(signedSize.x), std::abs(signedSize.y)};
    item.flipX = signedSize.x < 0.0f;
    item.flipY = signedSize.y < 0.0f;
    // The pivot offset scales with the signed size, so a mirrored sprite swings to the other
    // side of its position, as the hit boxes in Bounds.cpp assume.
    const Vec2 offset{(0.5f - pivot.x) * signedSize.x, (0.5f - pivot.y) * signedSize.y};
    const Vec2 turned = rotated(offset, item.rotation);
    item.centre = {p.x + turned.x, p.y + turned.y};
    item.z = p.z;
}

}  // namespace

void DrawList::build(const Engine& engine) {
    world_.clear();
    ui_.clear();
    scene_ = engine.scenes().activeName();
    engine.world().forEachActive([&](Object& o) {
        if (o.destroyPending()) return;
        if (o.uiRect)
            addUiItems(o, engine);
        else
            addWorldItems(o, engine);
    });
    // Sorted as keys, then copied once into place: every buffer is the last frame's, so a
    // frame's ordering allocates nothing. Equal order and depth keep hierarchy order (the
    // index), so later objects draw on top.
    order_.clear();
    for (std::size_t i = 0; i < world_.size(); ++i)
        order_.push_back({world_[i].sortingOrder, world_[i].z, static_cast<std::uint32_t>(i)});
    std::sort(order_.begin(), order_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // The camera looks from z = -10: farther (larger z) first.
        if (a.z > b.z) return true;
        if (b.z > a.z) return false;
        return a.index < b.index;
    });
    items_.clear();
    for (const SortKey& key : order_) items_.push_back(world_[key.index]);
    uiBegin_ = items_.size();
    items_.insert(items_.end(), ui_.begin(), ui_.end());
}

void DrawList::addWorldItems(const Object& o, const Engine& engine) {
    if (o.sprite && o.sprite->color.a > 0.0f && !o.sprite->sprite.empty()) {
        const SpriteRenderer& s = *o.sprite;
        const Vec3 scale = o.lossyScale();
        const Vec2 size{s.size.x * scale.x, s.size.y * scale.y};
        if (size.x != 0.0f && size.y != 0.0f) {
            DrawItem& item = world_.emplace_back();
            item.kind = DrawItem::Kind::Sprite;
            item.object = &o;
            item.sprite = s.sprite;
            place(item, o, size, s.pivot);
            item.color = s.color;
            item.textureOffset = s.textureOffset;
            item.sortingOrder = s.sortingOrder;
        }
    }
    const ParticleSystem* system = o.particles();
    if (system == nullptr || system->particles().empty()) return;
    const ParticlePreset* preset = system->preset(engine.assets().particles());
    if (preset == nullptr || preset->sprite.empty()) return;
    DrawItem& item = world_.emplace_back();
    item.kind = DrawItem::Kind::Particles;
    item.object = &o;
    item.sprite = preset->sprite;
    item.particles = &system->particles();
    item.particleSize = largestParticle(*preset);
    item.sortingOrder = system->sortingOrder;
    item.z = o.position().z;
}

void DrawList::addUiItems(const Object& o, const Engine& engine) {
    const Vec3 scale = o.lossyScale();
    const Vec2 size{o.uiRect->size.x * scale.x, o.uiRect->size.y * scale.y};
    if (size.x == 0.0f || size.y == 0.0f) return;
    DrawItem rect;
    rect.object = &o;
    place(rect, o, size, {0.5f, 0.5f});

    if (o.image && o.image->enabled && o.image->color.a > 0.0f && o.image->fill > 0.0f) {
        DrawItem& item = ui_.emplace_back(rect);
        item.kind = DrawItem::Kind::Image;
        item.sprite = o.image->sprite;
        item.color = o.image->color;
        item.fill = std::min(o.image->fill, 1.0f);
        const bool pressed = engine.pointer().isDown() && engine.pointer().pressedObject() == &o;
        if (pressed && o.button && o.button->enabled && o.button->interactable) {
            item.color.r *= kPressedShade;
            item.color.g *= kPressedShade;
            item.color.b *= kPressedShade;
        }
    }
    if (o.slider) {
        DrawItem& item = ui_.emplace_back(rect);
        item.kind = DrawItem::Kind::Slider;
        item.fill = std::clamp(o.slider->value, 0.0f, 1.0f);
    }
    if (o.text && o.text->enabled && !o.text->text.empty() && o.text->color.a > 0.0f &&
        o.text->fontSize > 0.0f) {
        DrawItem& item = ui_.emplace_back(rect);
        item.kind = DrawItem::Kind::Text;
        item.text = o.text->text;
        item.textItem = &*o.text;
        item.color = o.text->color;
        item.fontSize = o.text->fontSize * std::abs(scale.y);
        item.typeface = o.text->typeface;
    }
}

}  // namespace engine
