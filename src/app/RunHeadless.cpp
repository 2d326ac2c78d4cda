#include <fstream>
#include <iostream>
#include <optional>

#include "app/GameSetup.h"
#include "app/Run.h"
#include "app/Session.h"
#include "engine/Replay.h"
#include "engine/StateDump.h"
#include "ads/sdk/AnalyticsService.h"
#include "flow/GameStateDump.h"
#include "platform/Offscreen.h"

namespace app {

namespace {
/// Says what went wrong in one line and gives the exit status to end with.
int fail(const std::string& message, int status = kExitBadInput) {
    std::cerr << "sparkle-kitchen: " << message << '\n';
    return status;
}
}  // namespace

int runHeadless(const Options& options) {
    // Read the replay before anything runs: a bad script must not half-play.
    engine::ReplayScript script;
    std::string source;
    if (!options.replay.empty()) {
        source = options.replay == "-" ? "<stdin>" : options.replay;
        if (options.replay == "-") {
            script = engine::parseReplay(std::cin, source);
        } else {
            std::ifstream in(options.replay);
            if (!in) return fail(options.replay + ": cannot open the replay");
            script = engine::parseReplay(in, source);
        }
        if (!script.error.empty()) return fail(script.error);
    }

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
        .afterScene = game::dumpGameManager,
        .afterLog = [&engine](nlohmann::ordered_json& d) { game::sdk::dumpAnalytics(engine, d); }};
    bool sceneFailed = false;
    auto runFrame = [&]() -> bool {
        if (options.frames && engine.time().frameCount() >= *options.frames) return false;
        engine.frame(options.dt);
        if (options.render)
            if (auto* c = drawing()) c->draw();
        if (!engine.scenes().lastError().empty()) {
            sceneFailed = true;
            return false;
        }
        return !engine.app().quitRequested();
    };
    auto dump = [&](const std::string& file) {
        return engine::writeStateDump(engine, file, extras);
    };
    auto screenshot = [&](const std::string& file) -> std::string {
        platform::Offscreen* c = drawing();
        if (c == nullptr) return file + ": cannot draw offscreen: " + canvas->error();
        c->draw();
        std::string error;
        return c->savePng(file, error) ? std::string() : error;
    };

    if (!options.replay.empty()) {
        engine::ReplayPlayer player(engine, {runFrame, dump, screenshot});
        if (auto e = player.play(script, source); !e.empty()) return fail(e);
    } else {
        // Without a script the run lasts --frames, or one frame so the scene has started.
        const long frames = options.frames.value_or(1);
        while (engine.time().frameCount() < frames && runFrame()) {
        }
    }
    if (sceneFailed) return fail(engine.scenes().lastError());
    if (!options.dumpState.empty())
        if (auto e = dump(options.dumpState); !e.empty()) return fail(e, kExitFailure);
    if (!options.screenshot.empty())
        if (auto e = screenshot(options.screenshot); !e.empty()) return fail(e, kExitFailure);
    return kExitOk;
}

}  // namespace app
