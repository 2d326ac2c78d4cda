/*
 * Turns an object by the pointer's angle around its centre on screen. onPress stores the offset
 * between that angle and the current rotation and onDrag subtracts it, so a press has to come
 * first.
 */
#include "kit/effects/RotateAxix.h"

#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Pointer.h"

namespace game {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

float RotateAxix::angleOf(float x, float y) {
    return std::atan2(y, x) * kDegrees;
}

float RotateAxix::pointerAngle() const {
    const engine::Vec3 centre = engine().camera().worldToScreen(object().position());
    const engine::Vec2 finger = engine().pointer().screenPosition();
    // Screen rows run down; the angle is measured with y up, as in the world.
    return angleOf(finger.x - centre.x, centre.y - finger.y);
}

void RotateAxix::onPress() {
    engine().log().write("123");
    // Going through cosine and sine folds the rotation into angleOf's range: 270 becomes -90.
    const float own = object().rotation().z / kDegrees;
    baseAngle = pointerAngle() - angleOf(std::cos(own), std::sin(own));
}

void RotateAxix::onDrag() {
    // Pressed at 30 with rotation 10, baseAngle is 20, so a finger at 75 gives 55.
    object().setRotation({0.0f, 0.0f, pointerAngle() - baseAngle});
}

}  // namespace game
