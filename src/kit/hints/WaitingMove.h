#pragma once
// The move that is next for the child, found the same way in every scene and described once, so
// that whatever shows it or makes it (the hint hand, its copy of the item, a hand that plays the
// move for the child) reads the same values: the first item whose drag handle waits for a finger
// (in scene order), where it is, where it must go for its drop to succeed and whether it is
// rubbed there; or else the button to tap, the one the hint arrow points at.

#include <optional>

#include "engine/ObjectId.h"
#include "engine/Vec3.h"
#include "kit/drag/DropBox.h"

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
    engine::Vec2 itemFrom;    ///< where the item is; `from` for a tap
    engine::Vec2 itemTo;      ///< where the item is once the finger is at `to`: inside `box`
    /// Where the item's position must be for its drop (or its rubbing) to succeed; none for a
    /// tap.
    std::optional<DropBox> box;

    /// Where the item is when the finger is at `finger` (it keeps its grab point all the way).
    engine::Vec2 itemAt(engine::Vec2 finger) const {
        return {finger.x + itemFrom.x - from.x, finger.y + itemFrom.y - from.y};
    }
};

/// How far from a tap button the hint arrow may stand and still be pointing at it.
inline constexpr float kArrowReach = 0.6f;

/// The move that waits for the child at this moment, or nothing (the level is busy, or done).
/// Asked every frame by the idle hint: the awake drag handles are asked what waits, and for a
/// tap the button of `last` (the move found before, if any) while the arrow still points at
/// it, so the scene's objects are searched only when a tap step begins.
std::optional<WaitingMove> waitingMove(engine::Engine& engine, const WaitingMove* last = nullptr);

}  // namespace game::hints
