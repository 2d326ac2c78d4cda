#pragma once
// One live particle as the renderer draws it: everything here is already evaluated for the
// particle's current age, in world units.

#include "engine/Color.h"
#include "engine/Vec3.h"

namespace engine {

struct Particle {
    Vec3 position;
    /// Edge length of the particle's square sprite, in world units.
    float size = 0.0f;
    /// Rotation about the view axis, in degrees, counter-clockwise.
    float rotation = 0.0f;
    Color color;
};

}  // namespace engine
