#pragma once
// The hint arrows' endless bob: started once when the effect starts, from where the arrow is.

#include "engine/Behaviour.h"

namespace game {

/// Dips the arrow 0.2 units down and back, half a second each way.
class DownArrowEffect : public engine::Behaviour {
    SK_BEHAVIOUR(DownArrowEffect)
public:
    void onStart() override;
};

/// Swings the side arrow 0.2 units to the right and back, half a second each way.
class LeftArrowEffect : public engine::Behaviour {
    SK_BEHAVIOUR(LeftArrowEffect)
public:
    void onStart() override;
};

/// Breathes the arrow's width between 1 and 0.98.
class ArrowEffect : public engine::Behaviour {
    SK_BEHAVIOUR(ArrowEffect)
public:
    void onStart() override;
};

}  // namespace game
