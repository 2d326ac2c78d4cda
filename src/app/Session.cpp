#include "app/Session.h"

#include <chrono>
#include <random>

#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/text/Texts.h"
#include "platform/Locales.h"
#include "platform/Paths.h"
#include "platform/PlayerData.h"
#include "platform/Threads.h"

namespace app {

std::uint64_t launchSeed(const Options& options) {
    if (options.headless || options.seedGiven || !options.replay.empty()) return options.seed;
    std::random_device device;
    const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
           static_cast<std::uint64_t>(clock);
}

std::filesystem::path dataFolder(const Options& options) {
    return options.dataDir.empty() ? platform::defaultUserData()
                                   : std::filesystem::path(options.dataDir);
}

std::string startSession(const Options& options, Session& session) {
    const std::filesystem::path dataDir = dataFolder(options);
    const std::filesystem::path gameData = options.gameData.empty()
                                               ? platform::defaultGameData()
                                               : std::filesystem::path(options.gameData);
    platform::PlayerStorage storage = platform::playerStorage();
    session.engine = std::make_unique<engine::Engine>(engine::EngineOptions{
        .dataDir = dataDir,
        .seed = options.seed,
        .launchSeed = launchSeed(options),
        .logFile = dataDir / kLogFileName,
        .echoLog = options.log,
        // A headless run must repeat exactly: its background work runs at the ends of frames.
        .workerThreads = platform::kWorkerThreads && !options.headless,
        .settingsMedium = std::move(storage.settingsMedium),
        .fileChanged = std::move(storage.fileChanged),
    });
    engine::Engine& engine = *session.engine;
    // The day it is, for the daily screen time: the one asked for, a fixed one when headless
    // (so a run repeats exactly), else the system's calendar.
    if (options.date != 0 || options.headless)
        engine.app().setCalendar(
            [day = options.date != 0 ? options.date : kHeadlessDate] { return day; });
    if (auto set = app::setUpGame(engine, gameData, session.data); !set) return set.error();
    // The page brings a catalogue when its language is first spoken.
    engine.texts().setFetch(platform::catalogueFetch(
        [&engine] { engine.texts().update(engine.settings(), engine.log()); }));
    // Headless runs repeat on every machine, so only a window or a page asks the device.
    if (!options.headless)
        engine.texts().setDeviceLanguage(engine::chooseLanguage(platform::preferredLanguages()));
    engine.texts().setRunLanguage(engine::findLanguage(options.lang));
    engine.texts().update(engine.settings(), engine.log());
    if (auto services = app::installServices(engine, options.ads, options.reducedMotion); !services)
        return services.error();
    const engine::SceneEntry* start = app::findStartScene(engine, options.scene);
    if (start == nullptr) return "--scene: no scene \"" + options.scene + "\" in the build list";
    if (!engine.scenes().loadNow(app::openingScene(engine, *start)))
        return engine.scenes().lastError();
    return {};
}

}  // namespace app
