#pragma once
// Lets scene data play a sound object from a button: a click action that calls "Play" on the
// object plays its audio source from the beginning.

#include "engine/Behaviour.h"

namespace game {

class PlaySound : public engine::Behaviour {
    SK_BEHAVIOUR(PlaySound)
public:
    /// Plays this object's audio source from the beginning.
    void Play();
    const engine::MethodTable& methods() const override;
};

}  // namespace game
