#pragma once
// The drag handle of dish washing: the current dish, the soap bottle and the sponge.

#include "levels/Washing/WashingDrag.h"

namespace game {

class WashingDishesDrag : public WashingDrag {
    SK_BEHAVIOUR(WashingDishesDrag)
public:
    WashingDishesDrag();
};

}  // namespace game
