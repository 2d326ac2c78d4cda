#pragma once
// A dial that turns under the finger: pressed, it remembers at which angle it was grabbed; dragged,
// it turns about its centre so that the grab point stays towards the finger.

#include "engine/Behaviour.h"

namespace game {

class RotateAxix : public engine::Behaviour {
    SK_BEHAVIOUR(RotateAxix)
public:
    /// Degrees between the direction to the finger and the object's own right axis at the press.
    float baseAngle = 0.0f;

    void onPress() override;
    void onDrag() override;

    /// Direction in degrees (-180..180] of (x, y); straight up is 90, straight down -90, and the
    /// zero vector reads 0. The two-argument arc tangent keeps the left half from flipping.
    static float angleOf(float x, float y);

private:
    /// Angle of the line from the object's screen position to the pointer, y up.
    float pointerAngle() const;
};

}  // namespace game
