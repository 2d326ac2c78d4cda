/*
 * Turns an object's position and world scale into flat world boxes for its sprite and UI
 * rectangle, and picks one point to press from the first box available.
 */
#include "engine/Bounds.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {

std::optional<Aabb> spriteBox(const Object& object) {
    if (!object.sprite) return std::nullopt;
    const SpriteRenderer& s = *object.sprite;
    const Vec3 scale = object.lossyScale();
    const Vec3 p = object.position();
    const float w = s.size.x * scale.x;
    const float h = s.size.y * scale.y;
    // The pivot sits at the position; a mirrored sprite extends the other way.
    const float left = p.x - s.pivot.x * w;
    const float bottom = p.y - s.pivot.y * h;
    // With a negative scale the width is negative, so the edges swap: size 2, pivot 0.25, scale -1
    // at x 0 gives left 0.5, and the box runs from -1.5 to 0.5.
    const float x0 = std::min(left, left + w), x1 = std::max(left, left + w);
    const float y0 = std::min(bottom, bottom + h), y1 = std::max(bottom, bottom + h);
    return Aabb{{x0, y0, p.z}, {x1, y1, p.z}};
}

std::optional<Aabb> uiBox(const Object& object) {
    if (!object.uiRect) return std::nullopt;
    const Vec3 scale = object.lossyScale();
    const Vec3 p = object.position();
    // Without abs, a mirrored rectangle would get min above max.
    const float hw = std::abs(object.uiRect->size.x * scale.x) * 0.5f;
    const float hh = std::abs(object.uiRect->size.y * scale.y) * 0.5f;
    return Aabb{{p.x - hw, p.y - hh, p.z}, {p.x + hw, p.y + hh, p.z}};
}

Vec3 pressPoint(const Object& object) {
    std::optional<Aabb> box;
    if (object.collider) box = Physics::worldBox(object);
    if (!box) box = spriteBox(object);
    if (!box) box = uiBox(object);
    if (!box) return object.position();
    // For a sprite with an off-centre pivot this midpoint differs from the object's position.
    return (box->min + box->max) * 0.5f;
}

}  // namespace engine
