#pragma once
// A drop target: a box in world x and y whose bounds are strict, so an item exactly on a bound is
// outside. Written as the rules read: {-1.6f, 2.5f, -2.99f, -0.46f} is -1.6 < x < 2.5 and
// -2.99 < y < -0.46.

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
