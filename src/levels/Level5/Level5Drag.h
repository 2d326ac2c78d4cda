#pragma once
// The drag handle of the finale's table items: only the item whose turn it is ("item" followed by
// GameManager::Counterw) is lifted; it lands the moment it enters the table, becomes a child of
// "Level5" at its own place, and the hand goes back for the next.

#include "kit/drag/RowDrag.h"
#include "levels/Level5/Level5.h"

namespace game {

class Level5Drag : public RowDrag<Level5> {
    SK_BEHAVIOUR(Level5Drag)
public:
    Level5Drag();
};

}  // namespace game
