#pragma once
// Axis-aligned box used for pointer hits and trigger contacts; 2D boxes only meet 2D boxes.

#include "engine/Vec3.h"

namespace engine {

struct BoxCollider {
    Vec3 centre;                  ///< local offset of the box centre, scaled with the object
    Vec3 size{1.0f, 1.0f, 1.0f};  ///< local size, scaled with the object
    bool enabled = true;
    bool trigger = true;
    bool is2D = false;
};

}  // namespace engine
