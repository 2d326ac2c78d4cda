#include "kit/drag/DragCore.h"

namespace game {

void DragCore::onPress() {
    offset = drag::grabOffset(engine(), object(), screenPoint);
    if (qualifies()) pressWork();
    raiseDown();
}

void DragCore::onDrag() {
    drag::follow(engine(), object(), offset, screenPoint, style_.heldZ);
    dragWork();
    raiseMove();  // also in the step whose drop took the handle away
}

void DragCore::onRelease() {
    engine().app().setCursorVisible(true);
    if (qualifiesOnRelease()) releaseWork();
    raiseUp();
}

}  // namespace game
