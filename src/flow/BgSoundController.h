#pragma once
// Keeps one background-music object alive across every scene change: the first one survives
// scene loads, copies that come with a scene loaded later remove themselves at once. The engine
// the game runs in keeps which one is live.

#include "engine/Behaviour.h"

namespace game {

class BgSoundController : public engine::Behaviour {
    SK_BEHAVIOUR(BgSoundController)
public:
    /// The game's live background-music controller, or null before the first one is made.
    static BgSoundController* Instance(engine::Engine& engine);

    void onCreate() override;
    void onDestroy() override;

private:
    struct Live {
        BgSoundController* controller = nullptr;
    };
};

}  // namespace game
