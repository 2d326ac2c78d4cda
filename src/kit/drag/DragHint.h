#pragma once
// What the hint shows for an item that waits to be dragged, as the item's own move: where it
// is, where it must go for its drop to succeed (a point inside its drop box), the finger that
// carries it there keeping its grab point, and whether the item is then rubbed there (the
// sponge, the towel, the glue, the cleaning tools).

#include "engine/ObjectId.h"
#include "engine/Vec3.h"
#include "kit/drag/DropBox.h"

namespace game {

struct DragHint {
    engine::ObjectId item;
    engine::Vec2 from;      ///< where the finger presses (world units)
    engine::Vec2 to;        ///< where it lets go
    engine::Vec2 itemFrom;  ///< the item's position now
    engine::Vec2 itemTo;    ///< its position once the finger is at `to`: inside `box`
    DropBox box;            ///< where the item's position must be for its drop or rubbing
    bool rubs = false;      ///< it rubs to and fro there before letting go
};

}  // namespace game
