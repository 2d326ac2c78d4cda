#pragma once
// The shared sound helper of the game's first design, kept for callers that use it: it plays
// and stops sound objects by name the guarded way. It belongs to no scene object: the engine the
// game runs in keeps the one shared helper, and it is handed that engine to act in.

#include <string_view>

namespace engine {
class Engine;
class Services;
}  // namespace engine

namespace game {

class SoundController {
public:
    /// The game's shared SoundController, made on first use.
    static SoundController& Inst(engine::Engine& engine);

    /// Guarded play of the sound object named `SName`.
    void SoundPlaying(engine::Engine& engine, std::string_view SName) const;
    /// Stops the sound object named `SName` if it is playing.
    void SoundStop(engine::Engine& engine, std::string_view SName) const;

private:
    friend class engine::Services;  // makes the one shared helper
    SoundController() = default;
};

}  // namespace game
