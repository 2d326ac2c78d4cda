#pragma once
// Decorations that rock or spin their object with one endless rotate tween, started when the
// effect starts. The tween belongs to the object: removing the effect does not stop it, stopping
// the object's tweens does.

#include "engine/Behaviour.h"

namespace game {

/// Rocks the object between +5 and -5 degrees at 45 degrees a second (an inviting button).
class ButtonEffect : public engine::Behaviour {
    SK_BEHAVIOUR(ButtonEffect)
public:
    void onStart() override;
};

/// Turns the object round and round, three turns in 24 s, then again from the start.
class LoopRotate : public engine::Behaviour {
    SK_BEHAVIOUR(LoopRotate)
public:
    void onStart() override;
};

/// One long, slow spin: 20 degrees a second for a little over twelve minutes.
class Rotation : public engine::Behaviour {
    SK_BEHAVIOUR(Rotation)
public:
    void onStart() override;
};

}  // namespace game
