#pragma once
// The pulse: the object swells to 1.1 and back, half a second each way, endlessly; the game's one
// way of saying "me next" (the items a child may drag, the button at the end of a level). It is
// a tween on the object, so stopping or pausing the object's tweens stops or holds it.

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game {

/// How far the pulse swells an object (x and y scale).
inline constexpr float kPulseScale = 1.1f;
/// The largest scale the pulse reaches on its way: its springy ease swings past 1.1.
float pulsePeak();
/// Starts the pulse on `object` after `delay` seconds.
void pulse(engine::Engine& engine, engine::Object& object, float delay = 0.0f);

}  // namespace game
