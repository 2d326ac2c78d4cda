#pragma once
// "Less motion", the parents' corner's switch for a child whom motion upsets: eases without
// overshoot, no confetti over the whole screen (the item's own burst stays small, with the
// cheer), no spinning sunburst, and the ornaments (pulses, bobs, rocking, wiggles) at a third
// of their size or still. The game plays the same: every time, place, score and unlock is kept.
// It is kept in the settings as "LessMotion"; until a grown-up sets it, the system's own wish
// for less motion decides (the browser's "reduce motion").

namespace engine {
class Engine;
}

namespace game::motion {

inline constexpr const char* kLessMotionKey = "LessMotion";
/// How large an ornament is with less motion, of its full size.
inline constexpr float kOrnamentShare = 1.0f / 3.0f;

/// Called once at set-up: the engine's motion follows the switch, or `systemPrefersLess` where
/// it was never set.
void install(engine::Engine& engine, bool systemPrefersLess);
/// Called when the settings were forgotten: the motion follows them again (or the system).
void refresh(engine::Engine& engine);
bool lessMotion(const engine::Engine& engine);
/// Stores the switch; it holds for every tween and burst from now on.
void setLessMotion(engine::Engine& engine, bool on);
/// How far an ornament moves, swells or turns: `amount`, or a third of it with less motion.
float ornament(const engine::Engine& engine, float amount);

}  // namespace game::motion
