#pragma once
// Our stand-in for the analytics service the game reports to. Like a real one it must be readied
// by a dependency check that runs in the background; until collection is switched on, events
// wait in a queue. Collected events are kept in memory (for the state dump) and appended as JSON
// lines to analytics.jsonl in the data folder, which is capped like the log (one older file).
//
// It is a service of the engine (found by type), with the engine's lifetime and clock. Its file
// work (the check, the appends) runs as jobs on the engine's background work, so nothing on a
// frame's path waits for a file. The check's answer is handed back on the main thread at a fixed
// moment of game time, or at the first frame after it in which the check has finished; where the
// background work runs at the ends of frames (a headless run, the page) that moment is always
// the fixed one, so those runs repeat exactly.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/CappedFile.h"

namespace engine {
class Engine;
class Services;
}  // namespace engine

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
/// in the file's place, so it may run on any thread.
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

class AnalyticsService {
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
    /// Name of the service's persistent object.
    static constexpr const char* kObjectName = "AnalyticsService";
    /// File of the collected events inside the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    using CheckDone = std::function<void(DependencyStatus)>;

    /// Called at set-up: installs the service in the engine (once per engine).
    static AnalyticsService& install(engine::Engine& engine);
    /// The engine's service, or nullptr when none was installed (events then go nowhere).
    static AnalyticsService* of(engine::Engine& engine);

    /// The engine is ending: a pending answer has nobody left to hear it; events not yet in
    /// the file are written now.
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    /// Checks, in the background, that the service can store its events (making the data
    /// folder when it is missing); `done` runs on the main thread kCheckSeconds later, or at
    /// the first frame after that in which the check has finished.
    void checkAndFixDependencies(CheckDone done);
    /// The default application (meaningful once the check said available).
    AnalyticsApp& defaultApp() { return app_; }
    /// Switches collection on (queued events are collected in order) or off.
    void setCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collecting_; }

    /// Called at set-up (tests use a small one): the events file's cap, from the next event on.
    void setFileCap(std::uintmax_t maxBytes);
    /// What the next dependency check runs: checkStorage, unless a test gives another. It runs
    /// in the background, so it may touch nothing but its answer.
    using StorageChecker = std::function<StorageCheck(const std::filesystem::path& file)>;
    void setStorageCheck(StorageChecker check) { checker_ = std::move(check); }

    /// Sends an event: collected now (its line goes to the file in the background), or queued
    /// until collection is switched on.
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
    /// True when every collected event's line has been handed to the file (or the file failed).
    bool written() const;

private:
    friend class engine::Services;
    explicit AnalyticsService(engine::Engine& engine);

    struct Check;
    struct Writer;
    void collect(AnalyticsEvent event);
    void finishCheck();
    void postWrite();

    engine::Engine* engine_;
    AnalyticsApp app_;
    bool collecting_ = false;
    std::deque<AnalyticsEvent> collected_;
    std::uint64_t dropped_ = 0;
    std::vector<AnalyticsEvent> queue_;
    // Shared with the background jobs, which may outlive the service.
    std::shared_ptr<Writer> writer_;
    std::shared_ptr<Check> running_;  // the check under way, if any
    StorageChecker checker_ = checkStorage;
    CheckDone done_;
    enum class CheckState { None, Running, Available, Unavailable } check_ = CheckState::None;
};

/// The analytics part of the state dump: "analytics" (collected events) and "analyticsState".
void dumpAnalytics(engine::Engine& engine, nlohmann::ordered_json& dump);

}  // namespace game::sdk
