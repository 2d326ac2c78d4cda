#pragma once
// The plain drag handle attached by scene data: the object follows the finger at depth 0 and
// stays where it is let go; nothing is lifted, pointed at or put back.

#include "kit/drag/PrivateEventDrag.h"

namespace game {

class Drag : public PrivateEventDrag {
    SK_BEHAVIOUR(Drag)
public:
    Drag();
};

}  // namespace game
