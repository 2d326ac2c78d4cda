#pragma once
// Particle systems by the name of the scene object that carries them, played the two ways sounds
// are: plain (restart) and guarded (only when not already playing).

#include <string_view>

namespace engine {
class Engine;
}

namespace game::particles {

/// Starts the named particle system from the beginning.
void play(engine::Engine& engine, std::string_view name);
/// Starts it only when it is not playing.
void playGuarded(engine::Engine& engine, std::string_view name);
/// Stops it; live particles finish their life.
void stop(engine::Engine& engine, std::string_view name);

}  // namespace game::particles
