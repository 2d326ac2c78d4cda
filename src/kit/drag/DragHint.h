#pragma once
// What the idle hint shows for an item that waits to be dragged: a finger pressing where a press
// on the item lands and moving to where that finger is when the item's drop succeeds, and
// whether the item is then rubbed there (the sponge, the towel, the glue, the cleaning tools).

#include "engine/ObjectId.h"
#include "engine/Vec3.h"

namespace game {

struct DragHint {
    engine::ObjectId item;
    engine::Vec2 from;  ///< where the finger presses (world units)
    engine::Vec2 to;    ///< where it lets go
    bool rubs = false;  ///< it rubs to and fro there before letting go
};

}  // namespace game
