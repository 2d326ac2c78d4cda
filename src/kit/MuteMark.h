#pragma once
// The small mark in the top left corner that says the sound is off for as long as the player
// keeps it off (the M key), so a silent game never looks broken. One object, made once by the
// game's setup and kept across every scene; it takes no press.

#include "engine/Behaviour.h"

namespace game {

class MuteMark : public engine::Behaviour {
    SK_BEHAVIOUR(MuteMark)
public:
    /// The mark's object and picture.
    static constexpr const char* kObject = "MuteMark";
    static constexpr const char* kPicture = "mutedSpeaker";
    /// Its size, and how far its middle stands in from the view's top and left edges (the top
    /// right corner holds the way home in the levels).
    static constexpr float kSize = 0.5f;
    static constexpr float kInset = 0.32f;

    /// Makes the mark (hidden) and keeps it across scene loads.
    static void install(engine::Engine& engine);

    void onUpdate() override;
};

}  // namespace game
