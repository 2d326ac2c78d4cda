#pragma once
// Our stand-in for the analytics service the game reports to. Like a real one it must be readied
// by a dependency check that runs on a worker thread; until collection is switched on, events
// wait in a queue. Collected events are kept in memory (for the state dump) and appended as JSON
// lines to analytics.jsonl in the data folder, which is capped like the log (one older file).
//
// It lives on a persistent object of its own, so it has the engine's lifetime and the engine's
// clock: the check's answer is handed back on the main thread at a fixed moment of game time,
// which keeps headless runs repeatable whatever the worker's speed.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Behaviour.h"
#include "engine/CappedFile.h"

namespace engine {
class Engine;
}

namespace game::sdk {

/// What the dependency check found.
enum class DependencyStatus { Available, Missing, NoPermission, Other };
/// The status as the service names it in messages ("available", "missing", ...).
std::string_view statusName(DependencyStatus status);

/// What the dependency check found; `problem` says why when the answer is not "available".
struct StorageCheck {
    DependencyStatus status = DependencyStatus::Other;
    std::string problem;
};

/// The dependency check itself: the service needs the folder of `file` (made when it is missing)
/// and a regular file there that it can append its events to. It never blocks, whatever stands
/// in the file's place, so it may run on any thread: the service runs it on a worker, and a build
/// without threads can run it on the main thread.
StorageCheck checkStorage(const std::filesystem::path& file);

/// The service's default application, handed out once the dependencies are available.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

/// One recorded event: its name and its parameters (strings or numbers).
struct AnalyticsEvent {
    std::string name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

class AnalyticsService : public engine::Behaviour {
    SK_BEHAVIOUR(AnalyticsService)
public:
    /// Standard event and parameter names.
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelEnd = "level_end";
    static constexpr const char* kParamLevel = "level";
    static constexpr const char* kParamLevelName = "level_name";
    /// Game time the dependency check takes before its answer comes back.
    static constexpr double kCheckSeconds = 0.2;
    /// Events kept while collection is off; older ones are dropped beyond this.
    static constexpr std::size_t kQueueLimit = 256;
    /// Collected events kept in memory for the dump (the files keep far more): a game left
    /// running for days must not grow with every level played.
    static constexpr std::size_t kKeptEvents = 1024;
    /// Name of the persistent object that carries the service.
    static constexpr const char* kObjectName = "AnalyticsService";
    /// File of the collected events inside the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    using CheckDone = std::function<void(DependencyStatus)>;

    /// Called at set-up: puts the service on a persistent object of its own (once per engine).
    static AnalyticsService& install(engine::Engine& engine);
    /// The engine's service, or nullptr when none was installed (events then go nowhere).
    static AnalyticsService* of(engine::Engine& engine);

    ~AnalyticsService() override;

    /// Checks, on a worker thread, that the service can store its events (making the data
    /// folder when it is missing); `done` runs on the main thread kCheckSeconds later.
    void checkAndFixDependencies(CheckDone done);
    /// The default application (meaningful once the check said available).
    AnalyticsApp& defaultApp() { return app_; }
    /// Switches collection on (queued events are collected in order) or off.
    void setCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collecting_; }

    /// Called at set-up (tests use a small one): the events file's cap, from the next event on.
    void setFileCap(std::uintmax_t maxBytes) { fileCap_ = maxBytes; }

    /// Sends an event: collected now, or queued until collection is switched on.
    void logEvent(AnalyticsEvent event);

    /// Lets every event go, queued or collected, from memory and from the files; the next event
    /// starts a new file.
    void forget();

    /// The newest events collected (kKeptEvents at most), oldest first.
    const std::deque<AnalyticsEvent>& collected() const { return collected_; }
    /// How many older collected events memory has let go.
    std::uint64_t droppedEvents() const { return dropped_; }
    std::size_t queued() const { return queue_.size(); }
    /// "waiting" (no check answered yet), "checking", "ready" or "unavailable".
    std::string_view state() const;

    void onUpdate() override;
    void onDestroy() override;

private:
    void collect(AnalyticsEvent event);
    void openFile();
    void reportFileProblem(const engine::CappedFile::Problem& problem);
    void finishCheck();
    void joinWorker();

    AnalyticsApp app_;
    bool collecting_ = false;
    std::deque<AnalyticsEvent> collected_;
    std::uint64_t dropped_ = 0;
    std::vector<AnalyticsEvent> queue_;
    std::filesystem::path file_;
    std::uintmax_t fileCap_ = engine::CappedFile::kMaxBytes;
    engine::CappedFile out_;
    bool fileFailed_ = false;

    // The running check: its worker, its answer and when the answer is due on the main thread.
    std::thread worker_;
    std::future<StorageCheck> answer_;
    CheckDone done_;
    double due_ = 0.0;
    enum class Check { None, Running, Available, Unavailable } check_ = Check::None;
};

/// The analytics part of the state dump: "analytics" (collected events) and "analyticsState".
void dumpAnalytics(engine::Engine& engine, nlohmann::ordered_json& dump);

}  // namespace game::sdk
