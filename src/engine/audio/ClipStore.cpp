#include "engine/audio/ClipStore.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/ThreadPool.h"
#include "engine/audio/SoundBank.h"

namespace engine {

namespace {

// Samples of notes one slice of a whole render adds up: a fraction of a millisecond.
constexpr std::int64_t kWholeSlice = 32768;
// Samples of a long clip one slice of its plan runs through, each with every note sounding then.
constexpr std::int64_t kStreamSlice = 4096;

enum class State { Queued, Rendering, Ready, Failed };

struct Entry {
    State state = State::Queued;
    bool urgent = false;  // wanted now: a job of priority Now is posted for it
    bool wanted = true;   // false once a scene without it has loaded
    ReadyClip clip;
};

}  // namespace

struct ClipStore::Core {
    Core(const SoundBank& soundBank, int sampleRate, Ready onReady, Failed onFailed)
        : bank(soundBank), rate(sampleRate), ready(std::move(onReady)), told(std::move(onFailed)) {}

    /// Counts a `ready` call under way, however it ends.
    struct Delivering {
        explicit Delivering(Core& c) : core(c) { ++core.delivering; }  // under the lock
        ~Delivering() {
            std::lock_guard lock(core.mutex);
            --core.delivering;
        }
        Core& core;
    };

    /// The job of `clip` threw: the clip fails for good and the voices waiting for it hear that
    /// it is ready with no samples. Nothing more when its samples had been handed out already.
    void failed(const std::string& clip, const std::string& why) {
        std::optional<Delivering> delivery;
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            const auto found = entries.find(clip);
            if (found == entries.end() || found->second.state != State::Rendering) return;
            found->second.state = State::Failed;
            delivery.emplace(*this);
        }
        if (told) told(clip, why);
        ready(clip, ReadyClip{});
    }

    const SoundBank& bank;
    const int rate;
    const Ready ready;
    const Failed told;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
    int delivering = 0;  // ready calls under way: the store is not idle until they are made
};

// One clip's synthesis. A clip may have two jobs (queued in the background, then wanted now);
// the first to run takes it and the other finds it taken.
class ClipStore::Job {
public:
    Job(std::shared_ptr<Core> core, std::string clip)
        : core_(std::move(core)), clip_(std::move(clip)) {}

    bool operator()() {
        if (core_->stopping) return true;
        if (!begun_) {
            if (!begin()) return true;
            begun_ = true;
        }
        if (!(whole_ ? whole_->step(kWholeSlice) : stream_->step(kStreamSlice))) return false;
        ReadyClip ready;
        std::optional<Core::Delivering> delivery;
        if (whole_) {
            ready.samples = std::make_shared<const ClipSamples>(whole_->take());
        } else {
            ready.stream = stream_->take();
        }
        {
            std::lock_guard lock(core_->mutex);
            if (core_->stopping) return true;
            // An entry that is rendering is never erased, so it is still there.
            const auto found = core_->entries.find(clip_);
            if (found->second.wanted) {
                found->second.state = State::Ready;
                found->second.clip = ready;
            } else {
                core_->entries.erase(
                    found);  // a later scene no longer uses it; a waiting voice still gets it
            }
            delivery.emplace(*core_);
        }
        core_->ready(clip_, ready);
        return true;
    }

private:
    bool begin() {
        {
            std::lock_guard lock(core_->mutex);
            const auto found = core_->entries.find(clip_);
            if (found == core_->entries.end() || found->second.state != State::Queued) return false;
            found->second.state = State::Rendering;
            found->second.urgent = false;
        }
        const ClipInfo& info = *core_->bank.find(clip_);  // only clips of the bank are queued
        if (info.lengthSeconds >= kStreamFromSeconds && StreamPlan::suits(info, core_->rate)) {
            stream_.emplace(info, core_->rate);
        } else {
            whole_.emplace(info, core_->rate);
        }
        return true;
    }

    std::shared_ptr<Core> core_;
    std::string clip_;
    bool begun_ = false;
    std::optional<ClipSamples::Builder> whole_;
    std::optional<StreamPlan::Builder> stream_;
};

ClipStore::ClipStore(const SoundBank& bank, int sampleRate, Ready ready, WorkRunner* runner,
                     Failed failed)
    : core_(std::make_shared<Core>(bank, sampleRate, std::move(ready), std::move(failed))),
      runner_(runner) {
    if (runner_ == nullptr) {
        ownWorkers_ = std::make_unique<ThreadPool>(kBackgroundWorkers, kMostWorkers);
        runner_ = ownWorkers_.get();
    }
}

ClipStore::~ClipStore() {
    core_->stopping = true;
    ownWorkers_.reset();
}

void ClipStore::prepare(const std::vector<std::string>& clips) {
    std::vector<std::pair<double, std::string>> fresh;
    {
        std::lock_guard lock(core_->mutex);
        auto& entries = core_->entries;
        for (auto& [name, entry] : entries) entry.wanted = false;
        for (const std::string& name : clips) {
            const ClipInfo* info = core_->bank.find(name);
            if (info == nullptr) continue;
            auto [it, added] = entries.try_emplace(name);
            it->second.wanted = true;
            if (added) fresh.emplace_back(info->lengthSeconds, name);
        }
        // A queued clip that is let go is simply not there when its job comes to it.
        std::erase_if(entries, [](const auto& e) {
            return !e.second.wanted && e.second.state != State::Rendering;
        });
    }
    std::sort(fresh.begin(), fresh.end());
    for (auto& [seconds, name] : fresh) post(std::move(name), WorkRunner::Priority::Background);
}

void ClipStore::post(std::string clip, WorkRunner::Priority priority) {
    auto job = std::make_shared<Job>(core_, clip);
    runner_->post([job] { return (*job)(); }, priority,
                  [core = core_, clip = std::move(clip)](const std::string& why) {
                      core->failed(clip, why);
                  });
}

ReadyClip ClipStore::request(const std::string& clip) {
    if (core_->bank.find(clip) == nullptr) return {};
    {
        std::lock_guard lock(core_->mutex);
        auto [it, added] = core_->entries.try_emplace(clip);
        Entry& entry = it->second;
        entry.wanted = true;
        if (entry.state == State::Ready) return entry.clip;
        if (entry.state == State::Rendering || entry.state == State::Failed || entry.urgent)
            return {};
        entry.urgent = true;
    }
    post(clip, WorkRunner::Priority::Now);
    return {};
}

bool ClipStore::idle() const {
    std::lock_guard lock(core_->mutex);
    return core_->delivering == 0 &&
           std::none_of(core_->entries.begin(), core_->entries.end(), [](const auto& e) {
               return e.second.state == State::Queued || e.second.state == State::Rendering;
           });
}

std::size_t ClipStore::readyCount() const {
    std::lock_guard lock(core_->mutex);
    return static_cast<std::size_t>(
        std::count_if(core_->entries.begin(), core_->entries.end(),
                      [](const auto& e) { return e.second.state == State::Ready; }));
}

}  // namespace engine
