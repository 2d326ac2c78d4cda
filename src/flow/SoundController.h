#pragma once
// The shared sound helper of the game's first design, kept for callers that use it: it plays
// and stops sound objects by name the guarded way. It belongs to no scene object, so it is a
// plain object handed the engine to act in.

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

class SoundController {
public:
    /// The shared SoundController, made on first use.
    static SoundController& Inst();

    /// Guarded play of the sound object named `SName`.
    void SoundPlaying(engine::Engine& engine, std::string_view SName) const;
    /// Stops the sound object named `SName` if it is playing.
    void SoundStop(engine::Engine& engine, std::string_view SName) const;

private:
    SoundController() = default;
    static inline SoundController* inst = nullptr;
};

}  // namespace game
