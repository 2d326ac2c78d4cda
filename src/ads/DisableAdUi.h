#pragma once
// Hides its own object 0.95 s after each time it is shown (an ad-related panel that only
// flashes up); hiding it earlier ends the wait.

#include "engine/Behaviour.h"

namespace game {

class DisableAdUi : public engine::Behaviour {
    SK_BEHAVIOUR(DisableAdUi)
public:
    static constexpr float kShownSeconds = 0.95f;

    void onEnable() override;

private:
    engine::Routine disableui();
};

}  // namespace game
