#pragma once
// An axis-aligned box in world units: colliders, sprites and UI rectangles as the pointer, the
// physics and the drawing see them.

#include "engine/Vec3.h"

namespace engine {

struct Aabb {
    Vec3 min;
    Vec3 max;
    /// Strict overlap on every axis (touching edges do not count).
    bool overlaps(const Aabb& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
               min.z < o.max.z && o.min.z < max.z;
    }
    bool containsXY(Vec2 p) const {
        return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
    }
};

}  // namespace engine
