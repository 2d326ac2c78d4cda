#include "app/Session.h"

#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "platform/Paths.h"
#include "platform/Threads.h"

namespace app {

std::string startSession(const Options& options, Session& session) {
    const std::filesystem::path dataDir = options.dataDir.empty()
                                              ? platform::defaultUserData()
                                              : std::filesystem::path(options.dataDir);
    const std::filesystem::path gameData = options.gameData.empty()
                                               ? platform::defaultGameData()
                                               : std::filesystem::path(options.gameData);
    session.engine = std::make_unique<engine::Engine>(engine::EngineOptions{
        .dataDir = dataDir,
        .seed = options.seed,
        .logFile = dataDir / "sparkle-kitchen.log",
        .echoLog = options.log,
        // A headless run must repeat exactly: its background work runs at the ends of frames.
        .workerThreads = platform::kWorkerThreads && !options.headless,
    });
    engine::Engine& engine = *session.engine;
    // The day it is, for the daily screen time: the one asked for, a fixed one when headless
    // (so a run repeats exactly), else the system's calendar.
    if (options.date != 0 || options.headless)
        engine.app().setCalendar(
            [day = options.date != 0 ? options.date : kHeadlessDate] { return day; });
    if (auto set = app::setUpGame(engine, gameData, session.data); !set) return set.error();
    if (auto services = app::installServices(engine, options.ads, options.reducedMotion); !services)
        return services.error();
    const engine::SceneEntry* start = app::findStartScene(engine, options.scene);
    if (start == nullptr) return "--scene: no scene \"" + options.scene + "\" in the build list";
    if (!engine.scenes().loadNow(app::openingScene(engine, *start)))
        return engine.scenes().lastError();
    return {};
}

}  // namespace app
