/*
 * Only sets the style; qualify::nothing() is there to keep the base's press and release work from
 * applying.
 */
#include "kit/drag/Drag.h"

namespace game {

Drag::Drag()
    : PrivateEventDrag(DragStyle{.heldZ = 0.0f,
                                 .pointsArrow = false,
                                 .pressSound = "",
                                 .pausesTweens = false,
                                 .qualifies = qualify::nothing()}) {}

}  // namespace game
