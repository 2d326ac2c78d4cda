#pragma once
// The idle hint: when the child has touched nothing for a few seconds while a move waits for
// them, a friendly hand shows it. It presses the item that may be dragged now and glides with it
// to where its drop succeeds (rubbing to and fro there for a chore that is rubbed), or taps the
// button the hint arrow points at; it shows the move again every few seconds, hides the moment
// the screen is touched, and comes back after the same wait. One behaviour on the scene object
// "HintHand" serves every level: it asks the kit what waits (WaitingMove), so no level script
// knows of it. The hand has no collider and never takes a press.

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "kit/hints/WaitingMove.h"

namespace game {

class HintHand : public engine::Behaviour {
    SK_BEHAVIOUR(HintHand)
public:
    /// Seconds without a touch, while the same move waits, before the hand shows it.
    static constexpr double kIdleSeconds = 3.0;

    void onStart() override;
    void onUpdate() override;

    /// Where the fingertip is, how far the finger is pressed (the hand's scale) and how much of
    /// the hand shows, `seconds` into one showing of `move`; the hand rests unseen after it.
    struct Pose {
        engine::Vec2 at;
        float scale = 1.0f;
        float alpha = 0.0f;
    };
    static Pose pose(const hints::WaitingMove& move, double seconds);
    /// Seconds from one showing of a move to the next.
    static double period(const hints::WaitingMove& move);
    /// Whether the hand is on screen `seconds` into the showings of `move` (not resting).
    static bool moving(const hints::WaitingMove& move, double seconds);

private:
    void hide();
    void show(const Pose& pose);

    std::optional<hints::WaitingMove> waiting_;
    engine::Ticks idleSince_ = 0;
};

}  // namespace game
