#pragma once
// A splash screen: three seconds after it starts it opens the intro (build index 1) directly.
// No scene of the game carries it, since a splash before the menu would skip the menu.

#include "engine/Behaviour.h"

namespace game {

class SplashPanel : public engine::Behaviour {
    SK_BEHAVIOUR(SplashPanel)
public:
    static constexpr float kSeconds = 3.0f;
    void onStart() override;

private:
    engine::Routine changeScene();
};

}  // namespace game
