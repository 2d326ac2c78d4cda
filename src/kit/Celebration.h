#pragma once
// The end of a level, made worth waiting for: at the true end of a level (its last scene)
// confetti falls over the whole scene with a cheer (only the cheer with less motion) and the star the child has earned flies to its
// place (the level's card in the selection carries it from then on); the middle scenes keep the
// small burst and chime of their last step. The button that leads on comes to rest well inside
// the screen, where a small finger finds it, and then pulses to invite the tap.

#include <string>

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

/// The object of the star a level's true end earns, made when it is earned.
inline constexpr const char* kStar = "StarEarned";
/// Where the earned star comes to rest: by the way home in the top right corner, clear of the
/// banner (world units).
inline constexpr engine::Vec2 kStarPlace{3.1f, 2.5f};
/// Levels are numbered 1 to kLevels.
inline constexpr int kLevels = 5;

/// The settings key that is 1 once level `level` (1 to kLevels) has been played to its end: its
/// card in the selection carries a star. A star is only ever added.
std::string doneKey(int level);

/// Plays the cheer and, unless motion is to be less, every confetti burst; nothing when the
/// scene has no celebration.
void cheer(engine::Engine& engine);
/// The true end of level `level`: the cheer and the confetti, the star flying to its place, and
/// the star kept in the settings.
void levelDone(engine::Engine& engine, int level);
/// `to`, moved just far enough that `button`, drawn there at `scale` times its present size,
/// stays kMargin inside the camera's view on every side.
engine::Vec3 restingInside(const engine::Engine& engine, const engine::Object& button,
                           engine::Vec3 to, float scale);

}  // namespace game::celebration
