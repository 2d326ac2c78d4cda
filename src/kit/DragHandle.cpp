/*
 * Runs the fixed order of a drag and leaves the varying steps to virtual methods. onStart records
 * the home position and sorting order that releaseWork later hands to putBack. Each event is
 * raised after the work of its step.
 */
#include "kit/DragHandle.h"

#include "engine/Engine.h"

namespace game {

void DragHandle::onStart() {
    position = object().position();
    sortingOrder = object().sprite ? object().sprite->sortingOrder : 0;
}

void DragHandle::onPress() {
    // Taken before the press work, so nothing a lift does to the object enters the offset.
    offset = drag::grabOffset(engine(), object(), screenPoint);
    if (qualifies()) pressWork();
    ActionDownEvent.raise();
}

void DragHandle::onDrag() {
    drag::follow(engine(), object(), offset, screenPoint, style_.heldZ);
    dragWork();
    if (removed()) return;  // a drop took the handle away
    ActionMoveEvent.raise();
}

void DragHandle::onRelease() {
    engine().app().setCursorVisible(true);
    if (qualifiesOnRelease()) releaseWork();
    ActionUpEvent.raise();
}

void DragHandle::pressWork() { drag::lift(engine(), object(), style_, dropTarget()); }

void DragHandle::releaseWork() { drag::putBack(engine(), object(), style_, position, sortingOrder); }

}  // namespace game
