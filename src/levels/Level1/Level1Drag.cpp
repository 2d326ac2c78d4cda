/*
 * Gives the drag handle the same kPlateWashing values as the Level1 controller.
 */
#include "levels/Level1/Level1Drag.h"

#include "levels/Level1/PlateWashing.h"

namespace game {

Level1Drag::Level1Drag() : WashingDrag(kPlateWashing) {}

}  // namespace game
