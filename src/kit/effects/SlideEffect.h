#pragma once
// A one-off slide: half a second after `slideEffect` starts, its object turns to `angle` about
// one axis, and the effect removes itself once that time is up. Nothing in the game starts it,
// so an attached SlideEffect does nothing by itself.

#include <string>

#include "engine/Behaviour.h"

namespace game {

class SlideEffect : public engine::Behaviour {
    SK_BEHAVIOUR(SlideEffect)
public:
    SlideEffect() = default;
    SlideEffect(float angle, float time, float speed, std::string axis)
        : angle(angle), time(time), speed(speed), axis(std::move(axis)) {}

    float angle = 0.0f;
    float time = 0.0f;
    float speed = 0.0f;
    std::string axis = "z";  ///< "x", "y" or "z"
    /// True while no slide is turning anything; shared by every SlideEffect of the game that
    /// `engine` runs.
    static bool& isSlideEffectDone(engine::Engine& engine);

    /// The slide: waits 0.5 s, turns the object to `angle` about `axis` in `time` seconds (or at
    /// `speed` degrees a second when above 0), and `time` seconds later removes this effect.
    engine::Routine slideEffect(float angle, float time, float speed, std::string axis);
    /// Completion of the slide's turn.
    void rotateDone();

    const engine::MethodTable& methods() const override;

private:
    struct Shared {
        bool done = true;
    };
};

}  // namespace game
