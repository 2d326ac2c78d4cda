#pragma once
// What the child may do now, found the same way in every level: the first item whose drag handle
// waits for a finger (in scene order) and where its drop leads, or else the tap button the hint
// arrow points at. The idle hint hand shows it.

#include <optional>

#include "engine/ObjectId.h"
#include "engine/Vec3.h"

namespace engine {
class Engine;
}

namespace game::hints {

struct WaitingMove {
    enum class Kind { Drag, Rub, Tap };
    Kind kind = Kind::Drag;
    engine::ObjectId object;  ///< the item to drag, or the button to tap
    engine::Vec2 from;        ///< where the finger presses (world units)
    engine::Vec2 to;          ///< where it lets go; `from` for a tap
};

/// How far from a tap button the hint arrow may stand and still be pointing at it.
inline constexpr float kArrowReach = 0.6f;

/// The move that waits for the child at this moment, or nothing (the level is busy, or done).
/// Asked every frame by the idle hint: the awake drag handles are asked what waits, and for a
/// tap the button of `last` (the move found before, if any) while the arrow still points at
/// it, so the scene's objects are searched only when a tap step begins.
std::optional<WaitingMove> waitingMove(engine::Engine& engine, const WaitingMove* last = nullptr);

}  // namespace game::hints
