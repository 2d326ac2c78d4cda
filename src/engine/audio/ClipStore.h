#pragma once
// The clips the mixer plays, synthesised on worker threads and kept while a scene uses them. A
// scene's clips render in the background as it loads, shortest first; a clip played before it
// is ready jumps the queue onto a worker of its own, so its first play waits for its own
// synthesis and nothing else. Where there are no threads, a clip renders when it is first played.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ClipSamples.h"

namespace engine {

class SoundBank;

class ClipStore {
public:
    /// A rendered clip at the store's rate. Shared: a voice still playing a clip keeps it after
    /// the store has let it go.
    using Samples = std::shared_ptr<const ClipSamples>;
    /// Called on the worker that rendered `clip`, with none of the store's locks held.
    using Ready = std::function<void(const std::string& clip, const Samples& samples)>;

    /// Workers that render a scene's clips in the background; a clip that is played while they
    /// are all busy gets one more, up to kMostWorkers.
    static constexpr int kBackgroundWorkers = 2;
    static constexpr int kMostWorkers = 8;

    /// `bank` must outlive the store; `ready` is called for every clip a worker renders. Without
    /// `workerThreads` nothing renders in the background and request() renders on the spot.
    ClipStore(const SoundBank& bank, int sampleRate, Ready ready, bool workerThreads = true);
    /// Forgets the queue and waits for the renders under way (and their `ready` calls).
    ~ClipStore();
    ClipStore(const ClipStore&) = delete;
    ClipStore& operator=(const ClipStore&) = delete;

    /// Called when a scene has loaded, with every clip it uses: those not rendered yet are
    /// queued, shortest first, behind any clip that is wanted at once; clips not listed are let
    /// go. Names the bank does not have are skipped.
    void prepare(const std::vector<std::string>& clips);

    /// Called when a clip is played: its samples when they are ready. Otherwise null: its
    /// synthesis starts now unless it is under way already, and `ready` follows. Null, with no
    /// `ready` to follow, for a name the bank does not have.
    Samples request(const std::string& clip);

    /// True when nothing is queued or rendering.
    bool idle() const;
    /// How many clips are rendered and kept.
    std::size_t readyCount() const;

private:
    enum class State { Queued, Rendering, Ready };
    struct Entry {
        State state = State::Queued;
        bool urgent = false;  // queued ahead of the background clips
        bool wanted = true;   // false once a scene without it has loaded
        Samples samples;
    };

    void work();
    void addWorker();

    const SoundBank& bank_;
    const int sampleRate_;
    const Ready ready_;
    const bool workerThreads_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::deque<std::string> queue_;  // the urgent clips first, in the order they were played
    std::size_t urgentQueued_ = 0;
    int busy_ = 0;  // workers rendering or delivering a clip
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
