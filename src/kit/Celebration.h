#pragma once
// The end of a level, made worth waiting for: confetti falls over the whole scene with a cheer
// (only the cheer with less motion), and the button that leads on comes to rest well inside the
// screen, where a small finger finds it, and then pulses to invite the tap.

#include "engine/Vec3.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game::celebration {

/// The scene object that carries the cheer (its sound) and the confetti (its children's
/// particle systems).
inline constexpr const char* kObject = "Celebration";
/// How far inside the screen's edge a button at the end of a level rests (world units).
inline constexpr float kMargin = 0.6f;

/// Plays the cheer and, unless motion is to be less, every confetti burst; nothing when the
/// scene has no celebration.
void cheer(engine::Engine& engine);
/// `to`, moved just far enough that `button`, drawn there at `scale` times its present size,
/// stays kMargin inside the camera's view on every side.
engine::Vec3 restingInside(const engine::Engine& engine, const engine::Object& button,
                           engine::Vec3 to, float scale);

}  // namespace game::celebration
