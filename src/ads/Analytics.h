#pragma once
// The one door through which the game reports to the analytics service: "Play" pressed in the
// menu, a scene started, the game quitting. Each call returns at once; the service queues what
// it cannot collect yet. A parent may switch these play notes off in the parents' corner: the
// calls then still come, and each is dropped here with a line in the log.

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace game {

class Analytics {
public:
    Analytics() = delete;

    /// The settings key of the parents' choice (1: play notes off). Absent, as on a new install
    /// or in an older settings file, the notes are kept.
    static constexpr const char* kPlayNotesOffKey = "PlayNotesOff";
    static bool playNotesOn(const engine::Engine& engine);
    static void setPlayNotesOn(engine::Engine& engine, bool on);
    /// Forgets every event kept so far, in memory and in the files.
    static void forget(engine::Engine& engine);

    /// The standard level-start event with the level set to `SceneSequnce`.
    static void LogLevelStart(engine::Engine& engine, const std::string& SceneSequnce);
    /// The standard level-end event with the level name set to `SceneSequnce`.
    static void LogGamePlay(engine::Engine& engine, const std::string& SceneSequnce);
    /// A custom event `eventCategory` with one number named `eventName`.
    static void LogEvent(engine::Engine& engine, const std::string& eventCategory,
                         const std::string& eventName, float value);

    // Reports the game once made and no longer sends; kept so that callers of the old
    // interface still build. They send nothing.
    static void initialize(bool val);
    static void LogLevelFail(std::int32_t levelNo);
    static void rewardedVideoFailed(const std::string& scene, std::int32_t value);
    static void rewardGivenToUser(const std::string& scene, std::int32_t value);
    static void GameOver();
};

}  // namespace game
