/*
 * Takes the grab offset at press and reuses it at every drag step; each event is raised last,
 * after the step's own work.
 */
#include "kit/Drag.h"

#include "engine/Engine.h"
#include "kit/DragSteps.h"

namespace game {

void Drag::onPress() {
    offset = drag::grabOffset(engine(), object(), screenPoint);
    ActionDownEvent.raise();
}

void Drag::onDrag() {
    drag::follow(engine(), object(), offset, screenPoint, 0.0f);
    ActionMoveEvent.raise();
}

void Drag::onRelease() {
    engine().app().setCursorVisible(true);
    ActionUpEvent.raise();
}

}  // namespace game
