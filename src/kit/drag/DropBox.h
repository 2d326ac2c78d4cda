#pragma once
// A drop target: a box in world x and y whose bounds are strict, so an item exactly on a bound is
// outside. Written as the rules read: {-1.6f, 2.5f, -2.99f, -0.46f} is -1.6 < x < 2.5 and
// -2.99 < y < -0.46.

#include "engine/Aabb.h"
#include "engine/Vec3.h"

namespace game {

struct DropBox {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    /// The box reaching `half` to each side of `centre` (the board's snap test).
    static DropBox around(engine::Vec3 centre, float half) {
        return {centre.x - half, centre.x + half, centre.y - half, centre.y + half};
    }
    /// The positions of an object at which its part (`part`, its world box while the object
    /// stands at `at`) overlaps `target`: where a tool's working end is on a spot, or where an
    /// item's collider is in a trigger area.
    static DropBox whereOverlaps(const engine::Aabb& target, const engine::Aabb& part,
                                 engine::Vec3 at) {
        return {target.min.x - part.max.x + at.x, target.max.x - part.min.x + at.x,
                target.min.y - part.max.y + at.y, target.max.y - part.min.y + at.y};
    }
    /// `p` when it lies inside; otherwise the nearest point `margin` inside the bounds (where a
    /// hint aims when the arrow stands just outside the box it points into).
    constexpr engine::Vec2 inside(engine::Vec2 p, float margin = 0.15f) const {
        if (contains({p.x, p.y, 0.0f})) return p;
        const auto clamp = [](float v, float lo, float hi) {
            return v < lo ? lo : (v > hi ? hi : v);
        };
        return {clamp(p.x, minX + margin, maxX - margin), clamp(p.y, minY + margin, maxY - margin)};
    }
    /// True when the point lies strictly inside in x and y; depth is ignored.
    constexpr bool contains(engine::Vec3 p) const {
        return p.x > minX && p.x < maxX && p.y > minY && p.y < maxY;
    }
};

}  // namespace game
