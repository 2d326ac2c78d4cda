#pragma once
// The grown-ups' sound switches, kept in the settings: the music and the sound effects, each on
// unless a parent turned it off in the parents' corner (an absent key, as on a new install or in
// an older settings file, reads as on). They change only what is heard, never what the game sees
// playing, so no level plays differently. M in the window still silences everything at once.

namespace engine {
class Engine;
}

namespace game::soundSwitches {

inline constexpr const char* kMusicOffKey = "MusicOff";
inline constexpr const char* kSoundEffectsOffKey = "SoundEffectsOff";

/// Called once at set-up: from now on every clip is heard as the switches say.
void install(engine::Engine& engine);

bool musicOn(const engine::Engine& engine);
bool soundEffectsOn(const engine::Engine& engine);
/// Stores the switch; music already playing is heard (or silenced) at once.
void setMusicOn(engine::Engine& engine, bool on);
/// Stores the switch; it holds from the next sound effect on.
void setSoundEffectsOn(engine::Engine& engine, bool on);
/// The stored switches changed all at once (everything was forgotten): music already playing
/// is heard as they now say.
void refresh(engine::Engine& engine);

}  // namespace game::soundSwitches
