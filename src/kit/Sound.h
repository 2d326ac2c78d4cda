#pragma once
// The two ways the game plays a sound, by the name of the scene object that carries it. Every
// behaviour plays its sounds through these.

#include <string_view>

namespace engine {
class Engine;
}

namespace game::sound {

/// The soft sound every button makes when it takes a tap (the engine plays it; see
/// engine::Pointer::setTapSound).
inline constexpr const char* kButtonTap = "buttonTap";

/// Plain play: finds the sound object and plays it from the beginning (restarts a playing one).
void play(engine::Engine& engine, std::string_view name);
/// Guarded play: plays the sound object only when it is not already playing.
void playGuarded(engine::Engine& engine, std::string_view name);
/// Stops the sound object if it is playing.
void stop(engine::Engine& engine, std::string_view name);

}  // namespace game::sound
