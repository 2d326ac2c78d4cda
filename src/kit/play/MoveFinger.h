#pragma once
// A finger that plays the move that waits, as a child would: it presses the item where the hint
// hand does, glides it along the hint's path to where its drop succeeds, rubs there until a
// rubbing tool's job is done, or taps the button of a tap step. It plays through the engine's
// pointer, so the game hears just what a child's finger makes, with the same sounds, scores and
// unlocks. Keys, a switch, a gamepad and "Easy play" taps start it.

#include "engine/ObjectId.h"
#include "engine/Time.h"
#include "engine/Vec3.h"
#include "kit/hints/WaitingMove.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game {

class MoveFinger {
public:
    /// Seconds per world unit of a glide, and the shortest and longest glide.
    static constexpr double kGlidePerUnit = 0.22;
    static constexpr double kShortestGlide = 0.5;
    static constexpr double kLongestGlide = 1.2;
    /// A rubbing tool rubs to and fro this far either side of its spot, this often a second.
    static constexpr float kRubReach = 0.25f;
    static constexpr double kRubsPerSecond = 2.5;
    /// How fast the finger follows a rubbing tool's next spot (world units a second).
    static constexpr float kRubFollow = 6.0f;
    /// A job that has not ended by then is let go: the next press tries again.
    static constexpr double kLongestRub = 30.0;

    /// Starts playing `move` from the next frame; false while another move is being played.
    bool play(engine::Engine& engine, const hints::WaitingMove& move);
    /// Taps `button` at the point where a press on it lands; false while a move is being played.
    bool tap(engine::Engine& engine, const engine::Object& button);
    /// Called once a frame after the engine's pointer step: moves the finger on.
    void step(engine::Engine& engine);
    /// True from the press until the finger has been lifted.
    bool busy() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, Glide, Hold, Rub, Lift };
    void push(engine::Engine& engine, int type, engine::Vec2 at);
    void lift(engine::Engine& engine);
    void rub(engine::Engine& engine, double dt);

    Phase phase_ = Phase::Idle;
    hints::WaitingMove move_;
    engine::Vec2 at_;
    double elapsed_ = 0.0;
    double glide_ = 0.0;
};

}  // namespace game
