/*
 * Maps between screen and world points through a centred viewport of fixed aspect. Both directions
 * go through 0..1 viewport fractions and flip y, since screen y grows downwards and world y
 * upwards.
 */
#include "engine/Camera.h"

namespace engine {

Viewport Camera::viewport() const {
    Viewport v;
    // A screen wider than the aspect gets bars at the sides: 1000 by 500 at aspect 1.5 gives a 750
    // by 500 viewport with x at 125.
    if (screenWidth_ / screenHeight_ > aspect_) {
        v.height = screenHeight_;
        v.width = screenHeight_ * aspect_;
    } else {
        v.width = screenWidth_;
        v.height = screenWidth_ / aspect_;
    }
    v.x = (screenWidth_ - v.width) * 0.5f;
    v.y = (screenHeight_ - v.height) * 0.5f;
    return v;
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Viewport v = viewport();
    const float u = (screen.x - v.x) / v.width;   // 0..1 left to right
    const float t = (screen.y - v.y) / v.height;  // 0..1 top to bottom
    return {position_.x + (u * 2.0f - 1.0f) * halfWidth(),
            position_.y + (1.0f - t * 2.0f) * kHalfHeight, position_.z + screen.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Viewport v = viewport();
    const float u = ((world.x - position_.x) / halfWidth() + 1.0f) * 0.5f;
    const float t = (1.0f - (world.y - position_.y) / kHalfHeight) * 0.5f;
    return {v.x + u * v.width, v.y + t * v.height, world.z - position_.z};
}

}  // namespace engine
