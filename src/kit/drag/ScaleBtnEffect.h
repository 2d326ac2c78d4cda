#pragma once
// The pulse of an item the child may drag next: it swells to 1.1 and back, endlessly. The pulse
// is a tween on the object, so removing this behaviour does not stop it; stopping the object's
// tweens does.

#include "engine/Behaviour.h"

namespace game {

class ScaleBtnEffect : public engine::Behaviour {
    SK_BEHAVIOUR(ScaleBtnEffect)
public:
    void onStart() override;
};

}  // namespace game
