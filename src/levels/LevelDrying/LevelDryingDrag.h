#pragma once
// The drag handle of the four plates of the drying level: a plate dropped anywhere inside the
// drying machine goes to its own place there, and the next plate's turn comes.

#include "kit/drag/RowDrag.h"
#include "levels/LevelDrying/LevelDrying.h"

namespace game {

class LevelDryingDrag : public RowDrag<LevelDrying> {
    SK_BEHAVIOUR(LevelDryingDrag)
public:
    LevelDryingDrag();
};

}  // namespace game
