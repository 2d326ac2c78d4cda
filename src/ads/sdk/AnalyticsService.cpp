#include "ads/sdk/AnalyticsService.h"

#include <mutex>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/RegularFile.h"
#include "engine/Scheduler.h"
#include "engine/ServiceObject.h"
#include "engine/SettingsStore.h"
#include "engine/StateDump.h"
#include "engine/WorkRunner.h"

namespace game::sdk {

namespace {

std::string notAFile(const std::filesystem::path& file, const std::string& kind) {
    return "Analytics: " + file.string() + " is " + kind + ", not a regular file";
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

// The check under way: the job writes its answer, the main thread reads it once it is there.
struct AnalyticsService::Check {
    std::mutex mutex;
    bool finished = false;
    StorageCheck answer;

    void finish(StorageCheck a) {
        std::lock_guard lock(mutex);
        answer = std::move(a);
        finished = true;
    }
};

// The events file and the lines waiting for it. One job at a time writes (`posted`), under the
// lock, so the lines reach the file in the order they were collected. A problem is told on the
// main thread, once: after it the file is left alone.
struct AnalyticsService::Writer {
    Writer(std::filesystem::path path, engine::MainThreadQueue& main, engine::Log& log,
           engine::CappedFile::Changed changed)
        : file(std::move(path)), mainThread(&main), log(&log), changed(std::move(changed)) {}

    /// Writes every waiting line; the problems found are returned, for the main thread's log.
    std::vector<std::string> writeWaiting() {
        std::lock_guard lock(mutex);
        std::vector<std::string> problems;
        for (const std::string& line : waiting) {
            if (failed) break;
            if (!out.isOpen())
                if (const auto problem = out.open(file, cap, changed)) {
                    problems.push_back(describe(problem));
                    break;
                }
            if (const auto problem = out.append(line)) problems.push_back(describe(problem));
        }
        waiting.clear();
        posted = false;
        return problems;
    }
    std::string describe(const engine::CappedFile::Problem& problem) {
        failed = true;
        return problem.kind == engine::CappedFile::Problem::Kind::refused
                   ? notAFile(file, problem.why)
                   : "Analytics: cannot append to " + file.string() + ": " + problem.why;
    }

    const std::filesystem::path file;
    engine::MainThreadQueue* const mainThread;
    engine::Log* const log;  // main thread only: the jobs post their problems to it
    const engine::CappedFile::Changed changed;
    mutable std::mutex mutex;
    std::uintmax_t cap = engine::CappedFile::kMaxBytes;
    std::vector<std::string> waiting;
    bool posted = false;  // a job will write what is waiting
    bool failed = false;
    engine::CappedFile out;
};

AnalyticsService& AnalyticsService::install(engine::Engine& engine) {
    return engine.services().install<AnalyticsService>(engine);
}

AnalyticsService* AnalyticsService::of(engine::Engine& engine) {
    return engine.services().find<AnalyticsService>();
}

AnalyticsService::AnalyticsService(engine::Engine& engine)
    : engine_(&engine),
      writer_(std::make_shared<Writer>(engine.settings().path().parent_path() / kFileName,
                                       engine.mainThread(), engine.log(), engine.fileChanged())) {
    engine::makeServiceObject(engine.world(), kObjectName);
}

AnalyticsService::~AnalyticsService() {
    engine_->scheduler().cancelTasks(this);
    // Quitting may take a moment: what a job has not written yet (the quit event) is written
    // here, after the job under way, if any, has written its lines.
    for (const std::string& problem : writer_->writeWaiting()) engine_->log().write(problem);
}

void AnalyticsService::checkAndFixDependencies(CheckDone done) {
    if (check_ == CheckState::Running) {  // one check at a time; the later caller hears the same
        auto first = std::move(done_);
        done_ = [first = std::move(first), done = std::move(done)](DependencyStatus s) {
            if (first) first(s);
            if (done) done(s);
        };
        return;
    }
    auto check = std::make_shared<Check>();
    engine_->work().post(
        [check, checker = checker_, file = writer_->file] {
            check->finish(checker(file));
            return true;
        },
        engine::WorkRunner::Priority::Background,
        [check](const std::string& why) {
            check->finish(
                {DependencyStatus::Other, "Analytics: the dependency check failed: " + why});
        });
    running_ = std::move(check);
    done_ = std::move(done);
    check_ = CheckState::Running;
    engine_->scheduler().at(
        engine_->time().ticks() + engine::toTicks(kCheckSeconds), [this] { finishCheck(); }, this);
}

// At the due moment, or at the first frame after it once the check has finished: nothing on the
// frame's path waits for the file system.
void AnalyticsService::finishCheck() {
    StorageCheck answer;
    {
        std::lock_guard lock(running_->mutex);
        if (!running_->finished) {
            engine_->scheduler().at(
                engine_->time().ticks(), [this] { finishCheck(); }, this);
            return;
        }
        answer = std::move(running_->answer);
    }
    running_.reset();
    if (!answer.problem.empty()) engine_->log().write(answer.problem);
    check_ = answer.status == DependencyStatus::Available ? CheckState::Available
                                                          : CheckState::Unavailable;
    if (auto done = std::move(done_)) done(answer.status);
}

void AnalyticsService::setCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    if (!enabled) return;
    auto waiting = std::move(queue_);
    queue_.clear();
    for (auto& e : waiting) collect(std::move(e));
}

void AnalyticsService::setFileCap(std::uintmax_t maxBytes) {
    std::lock_guard lock(writer_->mutex);
    writer_->cap = maxBytes;
}

void AnalyticsService::logEvent(AnalyticsEvent event) {
    if (collecting_) return collect(std::move(event));
    if (queue_.size() >= kQueueLimit) queue_.erase(queue_.begin());
    queue_.push_back(std::move(event));
}

void AnalyticsService::collect(AnalyticsEvent event) {
    nlohmann::ordered_json line = toJson(event);
    line["time"] = engine::jsonFloat(static_cast<float>(engine_->time().now()));
    {
        std::lock_guard lock(writer_->mutex);
        if (!writer_->failed)
            writer_->waiting.push_back(
                line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    postWrite();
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
    // Under the writer's lock: a job writing now finishes first, and one still to come finds
    // nothing waiting.
    std::lock_guard lock(writer_->mutex);
    writer_->waiting.clear();
    writer_->out.close();
    writer_->failed = false;
    std::filesystem::path older = writer_->file;
    older += ".1";
    std::error_code ec;
    std::filesystem::remove(older, ec);
    std::filesystem::remove(writer_->file, ec);
}

// One job writes whatever is waiting when it runs; the file may have been replaced since the
// check (by a pipe, say): it is opened as carefully, and a failure is told once.
void AnalyticsService::postWrite() {
    {
        std::lock_guard lock(writer_->mutex);
        if (writer_->posted || writer_->waiting.empty()) return;
        writer_->posted = true;
    }
    auto tell = [writer = writer_](std::vector<std::string> problems) {
        if (problems.empty()) return;
        writer->mainThread->post([log = writer->log, problems = std::move(problems)] {
            for (const std::string& p : problems) log->write(p);
        });
    };
    engine_->work().post(
        [writer = writer_, tell] {
            tell(writer->writeWaiting());
            return true;
        },
        engine::WorkRunner::Priority::Background,
        [writer = writer_, tell](const std::string& why) {
            {
                std::lock_guard lock(writer->mutex);
                writer->failed = true;
                writer->posted = false;
                writer->waiting.clear();
            }
            tell({"Analytics: cannot append to " + writer->file.string() + ": " + why});
        });
}

bool AnalyticsService::written() const {
    std::lock_guard lock(writer_->mutex);
    return writer_->waiting.empty() && !writer_->posted;
}

std::string_view AnalyticsService::state() const {
    switch (check_) {
        case CheckState::None:
            return "waiting";
        case CheckState::Running:
            return "checking";
        case CheckState::Available:
            return "ready";
        case CheckState::Unavailable:
            break;
    }
    return "unavailable";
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
