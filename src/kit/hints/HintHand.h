#pragma once
// The hint hand: it shows the child the move that is next. It presses the item that may be
// dragged now and glides with a faint copy of it to where its drop succeeds, so the item (not
// the fingertip) ends on its target (rubbing to and fro there for a chore that is rubbed), or it
// taps the button the hint arrow points at (or the button that calls, see Beckon). It comes
// after 3 s without a touch while a move waits, and at once for a child who keeps trying: after
// two drags that never reached their target, three taps that reach nothing, or a press on an
// item whose turn it is not (which wiggles, with a soft sound). It shows the move again every
// few seconds, hides while a finger works something, and comes back after the same wait.
//
// One behaviour on the scene object "HintHand" serves every scene that has one: it asks the kit
// what waits (WaitingMove), so no level script knows of it. The hand is a sprite in the levels
// and a picture above the buttons where the buttons are a menu's (the selection). The hand and
// its copy have no collider and never take a press.

#include <optional>

#include "engine/Behaviour.h"
#include "engine/ObjectId.h"
#include "engine/Time.h"
#include "engine/Vec3.h"
#include "engine/tween/TweenId.h"
#include "kit/hints/WaitingMove.h"

namespace engine {
class Pointer;
}

namespace game {

class HintHand : public engine::Behaviour {
    SK_BEHAVIOUR(HintHand)
public:
    /// Seconds without a touch, while the same move waits, before the hand shows it.
    static constexpr double kIdleSeconds = 3.0;
    /// Drags in a row that were let go short of their target before the hand comes at once.
    static constexpr int kMisses = 2;
    /// Taps in a row that reach nothing before the hand comes at once.
    static constexpr int kStrays = 3;
    /// The object the hand carries as its faint copy of the item.
    static constexpr const char* kCopy = "HintCopy";
    /// How much of the item the copy shows when the hand shows in full.
    static constexpr float kCopyAlpha = 0.55f;
    /// The soft sound of an item that wiggles at a press out of its turn.
    static constexpr const char* kWiggleSound = "wiggle";
    /// Where the fingertip lies in the hand's picture (0..1 from its bottom left), for a hand
    /// drawn as a menu picture above the buttons; a hand drawn in the scene sets its sprite's
    /// pivot there.
    static constexpr engine::Vec2 kFingertip{0.6f, 0.05f};

    void onStart() override;
    void onUpdate() override;

    /// Where the fingertip is, how far the finger is pressed (the hand's scale) and how much of
    /// the hand shows, `seconds` into one showing of `move`; the hand rests unseen after it. The
    /// copy of the item is at `move.itemAt(at)`.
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
    /// Looks at this frame's press and release: answers a press on an item out of its turn and
    /// counts the tries that miss; true when the child has tried enough to be shown at once.
    bool answerTries(const engine::Pointer& pointer);
    /// True while a finger is on something that takes it: the child is busy.
    bool busy(const engine::Pointer& pointer) const;
    /// Turns the item a little to and fro with a soft sound: "not me, not yet".
    void wiggle(engine::Object& item);
    void setAlpha(float alpha);
    void hide();
    void show(const Pose& pose, const hints::WaitingMove& move);
    engine::Object* copy() const;

    std::optional<hints::WaitingMove> waiting_;
    engine::Ticks idleSince_ = 0;
    bool urged_ = false;  // the child has tried enough: show the move as soon as it waits
    int misses_ = 0;
    int strays_ = 0;
    engine::ObjectId copy_;
    engine::ObjectId wiggled_;
    engine::TweenId wiggle_;
    engine::Vec3 wiggleRest_;
};

}  // namespace game
