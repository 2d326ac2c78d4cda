#include "kit/drag/DragCore.h"

#include <utility>

#include "engine/Application.h"
#include "engine/Bounds.h"

namespace game {

void DragCore::onPress() {
    held_ = true;
    offset = drag::grabOffset(engine(), object(), screenPoint);
    if (qualifies()) pressWork();
    raiseDown();
}

void DragCore::onDrag() {
    // A handle that came while the finger was already down on its item takes the press now,
    // as if the child had pressed at this moment; the item follows from the next frame.
    if (!held_) return onPress();
    drag::follow(engine(), object(), offset, screenPoint, style_.heldZ);
    dragWork();
    raiseMove();  // also in the step whose drop took the handle away
}

void DragCore::onRelease() {
    engine().app().setCursorVisible(true);
    if (!std::exchange(held_, false)) return;  // it never took the press: nothing to undo
    if (qualifiesOnRelease()) releaseWork();
    raiseUp();
}

std::optional<DragHint> DragCore::idleHint() const {
    if (held_) return std::nullopt;
    return nextMove();
}

std::optional<DragHint> DragCore::nextMove() const {
    if (!qualifies()) return std::nullopt;
    const std::optional<engine::Vec2> target = hintTarget();
    if (!target) return std::nullopt;
    const engine::Object& item = object();
    // The finger keeps the grab offset all the way, as a child's would.
    const engine::Vec3 grab = engine::pressPoint(item);
    const engine::Vec3 at = item.position();
    return DragHint{.item = item.id(),
                    .from = {grab.x, grab.y},
                    .to = {target->x + grab.x - at.x, target->y + grab.y - at.y},
                    .rubs = rubbedAtTarget()};
}

}  // namespace game
