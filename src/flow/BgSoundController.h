#pragma once
// Keeps one background-music object alive across every scene change: the first one survives
// scene loads, copies that come with a scene loaded later remove themselves at once.

#include "engine/Behaviour.h"

namespace game {

class BgSoundController : public engine::Behaviour {
    SK_BEHAVIOUR(BgSoundController)
public:
    /// The live background-music controller, or null before the first one is made.
    static BgSoundController* Instance() { return instance; }

    void onCreate() override;
    void onDestroy() override;

private:
    static inline BgSoundController* instance = nullptr;
};

}  // namespace game
