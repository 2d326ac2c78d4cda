#pragma once
// A button that calls the child when no item waits: the level the selection invites them to
// play next, the intro's "Next". It hops gently now and then (or pulses, for a button that rests
// at the end of a scene), and it is the tap the hint hand shows after a quiet spell. The scene's
// controller adds it at run time to the one button that calls.

#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "engine/Vec3.h"

namespace game {

class Beckon : public engine::Behaviour {
    SK_BEHAVIOUR(Beckon)
public:
    enum class Motion { Hop, Pulse };
    explicit Beckon(Motion motion = Motion::Hop) : motion_(motion) {}

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    /// How high a hop lifts the button (world units) and the seconds from one hop to the next.
    static constexpr float kHop = 0.18f;
    static constexpr double kHopEvery = 1.6;

private:
    Motion motion_;
    engine::Vec3 rest_;
    engine::Ticks since_ = 0;
};

}  // namespace game
