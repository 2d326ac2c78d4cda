#include "engine/audio/ClipStore.h"

#include <algorithm>

#include "engine/audio/SoundBank.h"

namespace engine {

ClipStore::ClipStore(const SoundBank& bank, int sampleRate, Ready ready, bool workerThreads)
    : bank_(bank),
      sampleRate_(sampleRate),
      ready_(std::move(ready)),
      workerThreads_(workerThreads) {}

ClipStore::~ClipStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void ClipStore::prepare(const std::vector<std::string>& clips) {
    std::lock_guard lock(mutex_);
    for (auto& [name, entry] : entries_) entry.wanted = false;
    std::vector<std::pair<double, std::string>> fresh;
    for (const std::string& name : clips) {
        const ClipInfo* info = bank_.find(name);
        if (info == nullptr) continue;
        auto [it, added] = entries_.try_emplace(name);
        it->second.wanted = true;
        if (added) fresh.emplace_back(info->lengthSeconds, name);
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (entry.wanted || entry.state == State::Rendering) {
            ++it;
            continue;
        }
        if (entry.state == State::Queued) {
            queue_.erase(std::find(queue_.begin(), queue_.end(), it->first));
            if (entry.urgent) --urgentQueued_;
        }
        it = entries_.erase(it);
    }
    if (!workerThreads_) {
        for (auto& [seconds, name] : fresh) entries_.erase(name);  // rendered when played
        return;
    }
    std::sort(fresh.begin(), fresh.end());
    for (auto& [seconds, name] : fresh) queue_.push_back(std::move(name));
    while (static_cast<int>(workers_.size()) < kBackgroundWorkers &&
           static_cast<std::size_t>(static_cast<int>(workers_.size()) - busy_) < queue_.size()) {
        addWorker();
    }
    wake_.notify_all();
}

ClipStore::Samples ClipStore::request(const std::string& clip) {
    if (bank_.find(clip) == nullptr) return nullptr;
    std::lock_guard lock(mutex_);
    auto [it, added] = entries_.try_emplace(clip);
    Entry& entry = it->second;
    entry.wanted = true;
    if (entry.state == State::Ready) return entry.samples;
    if (entry.state == State::Rendering || entry.urgent) return nullptr;
    if (!workerThreads_) {
        entry.state = State::Ready;
        entry.samples = std::make_shared<const ClipSamples>(
            ClipSamples::render(*bank_.find(clip), sampleRate_));
        return entry.samples;
    }
    if (!added) queue_.erase(std::find(queue_.begin(), queue_.end(), clip));
    entry.urgent = true;
    queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(urgentQueued_), clip);
    ++urgentQueued_;
    // Idle workers take the urgent clips first, one each; this one needs a worker of its own.
    const int idle = static_cast<int>(workers_.size()) - busy_;
    if (idle < static_cast<int>(urgentQueued_) &&
        static_cast<int>(workers_.size()) < kMostWorkers) {
        addWorker();
    }
    wake_.notify_all();
    return nullptr;
}

bool ClipStore::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && busy_ == 0;
}

std::size_t ClipStore::readyCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const auto& e) { return e.second.state == State::Ready; }));
}

void ClipStore::addWorker() {
    workers_.emplace_back([this] { work(); });
}

void ClipStore::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string name = std::move(queue_.front());
        queue_.pop_front();
        Entry& entry = entries_.find(name)->second;
        if (entry.urgent) --urgentQueued_;
        entry.urgent = false;
        entry.state = State::Rendering;
        ++busy_;
        lock.unlock();
        const ClipInfo& info = *bank_.find(name);  // only clips of the bank are queued
        auto samples = std::make_shared<const ClipSamples>(ClipSamples::render(info, sampleRate_));
        lock.lock();
        if (stopping_) {
            --busy_;
            return;
        }
        // An entry that is rendering is never erased, so it is still there.
        const auto found = entries_.find(name);
        if (found->second.wanted) {
            found->second.state = State::Ready;
            found->second.samples = samples;
        } else {
            entries_.erase(found);  // a later scene no longer uses it; whoever waits still gets it
        }
        lock.unlock();
        ready_(name, samples);
        lock.lock();
        --busy_;
    }
}

}  // namespace engine
