#pragma once
// Decorations that blink their sprite by its alpha (white, alpha 1 shown, 0 hidden), as step
// routines started when the effect starts; they end with the behaviour or when it is disabled.

#include "engine/Behaviour.h"

namespace game {

/// Flickers: off and on for random spells of up to a second each.
class BlinkEffect : public engine::Behaviour {
    SK_BEHAVIOUR(BlinkEffect)
public:
    float time = 0.0f;  ///< length of the current spell, seconds

    void onStart() override;

private:
    engine::Routine blink();
};

/// A steady blink: after 0.2 s with the scene's alpha, 0.2 s on, 0.2 s off, and so on.
class ReadyEffect : public engine::Behaviour {
    SK_BEHAVIOUR(ReadyEffect)
public:
    void onStart() override;

private:
    engine::Routine blink();
};

}  // namespace game
