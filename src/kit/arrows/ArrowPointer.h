#pragma once
// Base of every behaviour that carries its own `downArrow`: the level controllers and the drag
// handles. The pointing itself is written once, in kit/HintArrow.

#include "engine/Behaviour.h"
#include "kit/arrows/HintArrow.h"

namespace game {

class ArrowPointer : public engine::Behaviour {
public:
    /// Points the hint arrow down at world (pX, pY) and shows it.
    void downArrow(float pX, float pY) { hint::pointDown(engine(), pX, pY); }
};

}  // namespace game
