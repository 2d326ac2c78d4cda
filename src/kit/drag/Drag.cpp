#include "kit/drag/Drag.h"

namespace game {

Drag::Drag()
    : EventDrag(DragStyle{.heldZ = 0.0f,
                          .pointsArrow = false,
                          .pressSound = "",
                          .pausesTweens = false,
                          .qualifies = qualify::nothing()}) {}

}  // namespace game
