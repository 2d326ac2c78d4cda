#include <fstream>
#include <iostream>

#include "flow/GameSetup.h"
#include "app/Run.h"
#include "engine/Replay.h"
#include "engine/StateDump.h"
#include "flow/GameStateDump.h"
#include "platform/Paths.h"

namespace app {

namespace {
std::string fail(const std::string& message) {
    std::cerr << "sparkle-kitchen: " << message << '\n';
    return message;
}
}  // namespace

int runHeadless(const Options& options) {
    const std::filesystem::path dataDir = options.dataDir.empty() ? platform::defaultUserData() : std::filesystem::path(options.dataDir);
    const std::filesystem::path gameData =
        options.gameData.empty() ? platform::defaultGameData() : std::filesystem::path(options.gameData);

    // Read the replay before anything runs: a bad script must not half-play.
    engine::ReplayScript script;
    std::string source;
    if (!options.replay.empty()) {
        source = options.replay == "-" ? "<stdin>" : options.replay;
        if (options.replay == "-") {
            script = engine::parseReplay(std::cin, source);
        } else {
            std::ifstream in(options.replay);
            if (!in) return fail(options.replay + ": cannot open the replay"), kExitBadInput;
            script = engine::parseReplay(in, source);
        }
        if (!script.error.empty()) return fail(script.error), kExitBadInput;
    }

    engine::Engine engine({.dataDir = dataDir, .seed = options.seed});
    engine.log().setEcho(options.log);
    engine.log().setFile(dataDir / "sparkle-kitchen.log");
    engine::NullPlatformServices services;
    services.online = options.online;
    engine::NullAudioOutput silence;
    engine.setPlatform(services, silence);

    game::GameData data;
    if (auto e = game::setUpGame(engine, gameData, data); !e.empty()) return fail(e), kExitBadInput;
    const engine::SceneEntry* start = game::findStartScene(engine, options.scene);
    if (start == nullptr) return fail("--scene: no scene \"" + options.scene + "\" in the build list"), kExitBadInput;
    if (!engine.scenes().loadNow(*start)) return fail(engine.scenes().lastError()), kExitBadInput;

    const engine::DumpExtras extras{.afterScene = game::dumpGameManager, .afterLog = {}};
    bool sceneFailed = false;
    auto runFrame = [&]() -> bool {
        if (options.frames && engine.time().frameCount() >= *options.frames) return false;
        engine.frame(options.dt);
        if (!engine.scenes().lastError().empty()) {
            sceneFailed = true;
            return false;
        }
        return !engine.app().quitRequested();
    };
    auto dump = [&](const std::string& file) { return engine::writeStateDump(engine, file, extras); };
    auto screenshot = [&](const std::string& file) -> std::string {
        return file + ": screenshots need the drawing backend, which this build does not have";
    };

    if (!options.replay.empty()) {
        engine::ReplayPlayer player(engine, {runFrame, dump, screenshot});
        if (auto e = player.play(script, source); !e.empty()) return fail(e), kExitBadInput;
    } else {
        // Without a script the run lasts --frames, or one frame so the scene has started.
        const long frames = options.frames.value_or(1);
        while (engine.time().frameCount() < frames && runFrame()) {
        }
    }
    if (sceneFailed) return fail(engine.scenes().lastError()), kExitBadInput;
    if (!options.dumpState.empty())
        if (auto e = dump(options.dumpState); !e.empty()) return fail(e), kExitFailure;
    if (!options.screenshot.empty())
        if (auto e = screenshot(options.screenshot); !e.empty()) return fail(e), kExitFailure;
    return kExitOk;
}

}  // namespace app
