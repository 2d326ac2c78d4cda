#pragma once
// The drag handle of plate washing: the current plate, the soap bottle and the sponge.

#include "levels/Washing/WashingDrag.h"

namespace game {

class Level1Drag : public WashingDrag {
    SK_BEHAVIOUR(Level1Drag)
public:
    Level1Drag();
};

}  // namespace game
