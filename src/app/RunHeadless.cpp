#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/AnalyticsService.h"
#include "app/GameSetup.h"
#include "app/Outputs.h"
#include "app/Run.h"
#include "app/Session.h"
#include "engine/Application.h"
#include "engine/AudioOutput.h"
#include "engine/PlatformServices.h"
#include "engine/Printable.h"
#include "engine/Replay.h"
#include "engine/SceneManager.h"
#include "engine/StateDump.h"
#include "flow/GameStateDump.h"
#include "platform/Offscreen.h"

namespace app {

namespace {
/// Says what went wrong in one line and gives the exit status to end with.
int fail(const std::string& message, int status = kExitBadInput) {
    std::cerr << "sparkle-kitchen: " << engine::printable(message) << '\n';
    return status;
}

// A directory opens like a file and then reads as empty: it would play nothing and end well.
bool isDirectory(const std::string& replay) {
    if (replay != "-") {
        std::error_code ec;
        return std::filesystem::is_directory(replay, ec);
    }
    struct stat info {};
    return ::fstat(STDIN_FILENO, &info) == 0 && S_ISDIR(info.st_mode);
}

/// Reads the whole replay into `script`; "" or the one-line problem (file and line).
std::string readReplay(const std::string& replay, const std::string& source,
                       engine::ReplayScript& script) {
    if (isDirectory(replay)) return source + ": cannot read the replay (it is a directory)";
    if (replay == "-") {
        script = engine::parseReplay(std::cin, source);
    } else {
        std::ifstream in(replay, std::ios::binary);
        if (!in) return source + ": cannot open the replay";
        script = engine::parseReplay(in, source);
    }
    return script.error;
}

/// "" or the first output of the command line or the script that may not be written, named by
/// its option or its line.
std::string refusedOutputs(const Options& options, const engine::ReplayScript& script,
                           const std::string& source) {
    const std::filesystem::path dataDir = dataFolder(options);
    const std::pair<const char*, const std::string*> named[] = {
        {"--dump-state", &options.dumpState}, {"--screenshot", &options.screenshot}};
    for (const auto& [option, file] : named)
        if (!file->empty())
            if (auto why = refusedOutput(*file, dataDir); !why.empty())
                return std::string(option) + ": " + why;
    using Kind = engine::ReplayCommand::Kind;
    for (const engine::ReplayCommand& c : script.commands) {
        if (c.kind != Kind::Dump && c.kind != Kind::Screenshot) continue;
        if (auto why = refusedOutput(c.text, dataDir); !why.empty())
            return source + ":" + std::to_string(c.line) + ": " +
                   (c.kind == Kind::Dump ? "dump: " : "screenshot: ") + why;
    }
    return {};
}
}  // namespace

int runHeadless(const Options& options) {
    // Read the replay before anything runs: a bad script must not half-play.
    engine::ReplayScript script;
    const std::string source = options.replay == "-" ? "<stdin>" : options.replay;
    if (!options.replay.empty())
        if (auto e = readReplay(options.replay, source, script); !e.empty()) return fail(e);
    if (auto e = refusedOutputs(options, script, source); !e.empty()) return fail(e);

    Session session;
    if (auto e = startSession(options, session); !e.empty()) return fail(e);
    engine::Engine& engine = *session.engine;
    engine::NullPlatformServices services;
    services.online = options.online;
    engine::NullAudioOutput silence;
    engine.setPlatform(services, silence);
    std::optional<platform::Offscreen> canvas;
    auto drawing = [&]() -> platform::Offscreen* {
        if (!canvas) canvas.emplace(engine);
        return canvas->ok() ? &*canvas : nullptr;
    };

    const engine::DumpExtras extras{
        .afterScene = [&engine](nlohmann::ordered_json& d) { game::dumpGameState(engine, d); },
        .afterLog =
            [&engine](nlohmann::ordered_json& d) {
                game::sdk::dumpAnalytics(engine, d);
                game::sdk::dumpAds(engine, d);
            }};
    bool sceneFailed = false;
    auto runFrame = [&]() -> bool {
        if (options.frames && engine.time().frameCount() >= *options.frames) return false;
        engine.frame(options.dt);
        if (options.render)
            if (auto* c = drawing()) c->draw();
        // A scene that failed to open ends the run; a request for a scene that is not in the
        // build list is only logged, and the current scene goes on as it does in the window.
        if (engine.scenes().activeSceneBroken()) {
            sceneFailed = true;
            return false;
        }
        return !engine.app().quitRequested();
    };
    // An output that cannot be written (a full disk, a missing folder) ends the run with
    // kExitFailure, whether the command line or a replay line asked for it.
    bool outputFailed = false;
    auto dump = [&](const std::string& file) {
        std::string error = engine::writeStateDump(engine, file, extras);
        outputFailed = !error.empty();
        return error;
    };
    auto screenshot = [&](const std::string& file) -> std::string {
        outputFailed = true;
        platform::Offscreen* c = drawing();
        if (c == nullptr) return file + ": cannot draw offscreen: " + canvas->error();
        c->draw();
        std::string error;
        outputFailed = !c->savePng(file, error);
        return error;
    };

    if (!options.replay.empty()) {
        engine::ReplayPlayer player(engine, {runFrame, dump, screenshot});
        if (auto e = player.play(script, source); !e.empty())
            return fail(e, outputFailed ? kExitFailure : kExitBadInput);
    } else {
        // Without a script the run lasts --frames, or one frame so the scene has started.
        const long frames = options.frames.value_or(1);
        while (engine.time().frameCount() < frames && runFrame()) {
        }
    }
    if (sceneFailed) {
        // The state at the moment a scene could not be opened (what asked for it, and why) is
        // what the dump was asked for: it is still written.
        if (!options.dumpState.empty()) dump(options.dumpState);
        return fail(engine.scenes().lastError());
    }
    if (!options.dumpState.empty())
        if (auto e = dump(options.dumpState); !e.empty()) return fail(e, kExitFailure);
    if (!options.screenshot.empty())
        if (auto e = screenshot(options.screenshot); !e.empty()) return fail(e, kExitFailure);
    return kExitOk;
}

}  // namespace app
