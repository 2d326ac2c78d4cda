#include "ads/sdk/AnalyticsService.h"

#include <system_error>

#include "engine/Engine.h"
#include "engine/RegularFile.h"
#include "engine/StateDump.h"

namespace game::sdk {

namespace {

std::string notAFile(const std::filesystem::path& file, const std::string& kind) {
    return "Analytics: " + file.string() + " is " + kind + ", not a regular file";
}

// Whatever goes wrong in the check is reported as "other".
StorageCheck runCheck(const std::filesystem::path& file) {
    try {
        return checkStorage(file);
    } catch (...) {
        return {DependencyStatus::Other, "Analytics: the dependency check failed"};
    }
}

nlohmann::ordered_json toJson(const AnalyticsEvent& e) {
    return {{"event", e.name}, {"params", e.params}};
}

}  // namespace

StorageCheck checkStorage(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path dir = file.parent_path();
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);  // the one repair the check can make
        if (ec) return {DependencyStatus::Missing, "Analytics: cannot make " + dir.string()};
    }
    const engine::OpenedFile opened = engine::openRegularFile(file, engine::FileAccess::append);
    switch (opened.status) {
        case engine::OpenedFile::Status::ok:
            return {DependencyStatus::Available, {}};
        case engine::OpenedFile::Status::refused:
            return {DependencyStatus::Other, notAFile(file, opened.why)};
        case engine::OpenedFile::Status::missing:
        case engine::OpenedFile::Status::failed:
            break;
    }
    return {DependencyStatus::NoPermission,
            "Analytics: cannot append to " + file.string() + ": " + opened.why};
}

std::string_view statusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "available";
        case DependencyStatus::Missing:
            return "missing";
        case DependencyStatus::NoPermission:
            return "no-permission";
        case DependencyStatus::Other:
            break;
    }
    return "other";
}

AnalyticsService& AnalyticsService::install(engine::Engine& engine) {
    if (AnalyticsService* existing = of(engine)) return *existing;
    engine::Object& holder = engine.world().create(kObjectName);
    engine.world().keepAcrossLoads(holder);
    auto& service = holder.addBehaviour<AnalyticsService>();
    service.file_ = engine.settings().path().parent_path() / kFileName;
    return service;
}

AnalyticsService* AnalyticsService::of(engine::Engine& engine) {
    return engine.findBehaviour<AnalyticsService>(kObjectName);
}

AnalyticsService::~AnalyticsService() {
    joinWorker();
}

void AnalyticsService::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void AnalyticsService::checkAndFixDependencies(CheckDone done) {
    if (check_ == Check::Running) {  // one check at a time; the later caller hears the same answer
        auto first = std::move(done_);
        done_ = [first = std::move(first), done = std::move(done)](DependencyStatus s) {
            if (first) first(s);
            if (done) done(s);
        };
        return;
    }
    joinWorker();
    // Without threads the check runs on the main thread when its answer is due (finishCheck).
    if (engine().workerThreads()) {
        std::promise<StorageCheck> promise;
        answer_ = promise.get_future();
        worker_ = std::thread([file = file_, promise = std::move(promise)]() mutable {
            promise.set_value(runCheck(file));
        });
    }
    done_ = std::move(done);
    due_ = engine().time().now() + kCheckSeconds;
    check_ = Check::Running;
}

void AnalyticsService::onUpdate() {
    if (check_ == Check::Running && engine().time().now() >= due_ - 1e-9) finishCheck();
}

// The answer comes back on the main thread at the due moment; a worker slower than that is
// waited for here (the check is a few file-system calls), so the frame it lands in is fixed.
void AnalyticsService::finishCheck() {
    const StorageCheck check = worker_.joinable() ? answer_.get() : runCheck(file_);
    joinWorker();
    if (!check.problem.empty()) engine().log().write(check.problem);
    check_ = check.status == DependencyStatus::Available ? Check::Available : Check::Unavailable;
    if (auto done = std::move(done_)) done(check.status);
}

void AnalyticsService::setCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    if (!enabled) return;
    auto waiting = std::move(queue_);
    queue_.clear();
    for (auto& e : waiting) collect(std::move(e));
}

void AnalyticsService::logEvent(AnalyticsEvent event) {
    if (collecting_) return collect(std::move(event));
    if (queue_.size() >= kQueueLimit) queue_.erase(queue_.begin());
    queue_.push_back(std::move(event));
}

void AnalyticsService::collect(AnalyticsEvent event) {
    if (!out_.isOpen() && !fileFailed_) openFile();
    if (out_.isOpen()) {
        nlohmann::ordered_json line = toJson(event);
        line["time"] = engine::jsonFloat(static_cast<float>(engine().time().now()));
        // Written at once: a crash or a pulled battery keeps what was sent.
        const auto problem = out_.append(
            line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        if (problem) reportFileProblem(problem);
    }
    collected_.push_back(std::move(event));
    if (collected_.size() > kKeptEvents) {
        collected_.pop_front();
        ++dropped_;
    }
}

void AnalyticsService::forget() {
    collected_.clear();
    dropped_ = 0;
    queue_.clear();
    out_.close();
    fileFailed_ = false;
    std::filesystem::path older = file_;
    older += ".1";
    std::error_code ec;
    std::filesystem::remove(older, ec);
    std::filesystem::remove(file_, ec);
}

// The file may have been replaced since the check (by a pipe, say): it is opened as carefully,
// and a failure is told once; the events are still collected in memory.
void AnalyticsService::openFile() {
    if (const auto problem = out_.open(file_, fileCap_)) reportFileProblem(problem);
}

void AnalyticsService::reportFileProblem(const engine::CappedFile::Problem& problem) {
    fileFailed_ = true;
    engine().log().write(problem.kind == engine::CappedFile::Problem::Kind::refused
                             ? notAFile(file_, problem.why)
                             : "Analytics: cannot append to " + file_.string() + ": " +
                                   problem.why);
}

std::string_view AnalyticsService::state() const {
    switch (check_) {
        case Check::None:
            return "waiting";
        case Check::Running:
            return "checking";
        case Check::Available:
            return "ready";
        case Check::Unavailable:
            break;
    }
    return "unavailable";
}

void AnalyticsService::onDestroy() {
    // The engine is going away: a pending answer has nobody left to hear it.
    done_ = nullptr;
    joinWorker();
}

void dumpAnalytics(engine::Engine& engine, nlohmann::ordered_json& dump) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    AnalyticsService* service = AnalyticsService::of(engine);
    if (service != nullptr)
        for (const AnalyticsEvent& e : service->collected()) events.push_back(toJson(e));
    dump["analytics"] = std::move(events);
    if (service == nullptr) return;
    dump["analyticsState"] = {{"state", service->state()},
                              {"collecting", service->collectionEnabled()},
                              {"queued", service->queued()},
                              {"dropped", service->droppedEvents()}};
}

}  // namespace game::sdk
