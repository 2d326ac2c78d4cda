#pragma once
// The intro (build index 1): its drop glides, "Next" slides in and can be pressed at once; it
// pulses and is the tap the hint hand shows.

#include "kit/LevelBehaviour.h"

namespace game {

class Scene1 : public LevelBehaviour {
    SK_BEHAVIOUR(Scene1)
public:
    void onStart() override;
    /// Goes on to the level selection.
    void clickNext();

    const engine::MethodTable& methods() const override;
};

}  // namespace game
