#pragma once
// The clips the mixer plays, synthesised in the background and kept while a scene uses them. A
// scene's clips render as it loads, shortest first; a clip played before it is ready jumps the
// queue, so its first play waits for its own synthesis and nothing else. A long clip is not
// rendered whole: the store finds its stream plan, and each voice synthesises it as it plays.
//
// Where the synthesis runs is the work runner's choice: the store's own worker threads, or,
// without threads, slices between frames. Either way it is done in bounded slices. A synthesis
// that throws leaves its clip failed: it stays silent, is not tried again while scenes use it,
// and the voices waiting for it hear that it is ready with no samples.

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/WorkRunner.h"
#include "engine/audio/ReadyClip.h"

namespace engine {

class SoundBank;
class ThreadPool;

class ClipStore {
public:
    /// Called once a clip is ready, on the thread that finished it, with none of the store's
    /// locks held.
    using Ready = std::function<void(const std::string& clip, const ReadyClip& ready)>;
    /// Told once why a clip failed to render (what its synthesis threw), on the thread that
    /// ran it, before the `ready` call with no samples.
    using Failed = std::function<void(const std::string& clip, const std::string& why)>;

    /// The store's own workers render a scene's clips in the background; a clip that is played
    /// while they are all busy gets one more, up to kMostWorkers.
    static constexpr int kBackgroundWorkers = 2;
    static constexpr int kMostWorkers = 8;
    /// Clips at least this long stream when they can (StreamPlan::suits).
    static constexpr double kStreamFromSeconds = 8.0;

    /// `bank` must outlive the store; `ready` is called for every clip that gets ready. With no
    /// `runner` the store runs its own worker threads; a runner given must run the jobs on the
    /// thread that calls the store (FrameSlicedRunner), and may outlive it.
    ClipStore(const SoundBank& bank, int sampleRate, Ready ready, WorkRunner* runner = nullptr,
              Failed failed = {});
    /// Forgets the queue; the synthesis under way stops after its current slice. With its own
    /// workers, waits for them (and for a `ready` call being made).
    ~ClipStore();
    ClipStore(const ClipStore&) = delete;
    ClipStore& operator=(const ClipStore&) = delete;

    /// Called when a scene has loaded, with every clip it uses: those not ready yet are queued,
    /// shortest first, behind any clip that is wanted at once; clips not listed are let go.
    /// Names the bank does not have are skipped.
    void prepare(const std::vector<std::string>& clips);

    /// Called when a clip is played: the clip when it is ready. Otherwise none: its synthesis is
    /// wanted now unless it is under way already, and `ready` follows. None, with no `ready` to
    /// follow, for a name the bank does not have.
    ReadyClip request(const std::string& clip);

    /// True when nothing is queued or rendering and every `ready` call has been made (a failed
    /// clip is settled too).
    bool idle() const;
    /// How many clips are ready and kept.
    std::size_t readyCount() const;

private:
    struct Core;
    class Job;
    void post(std::string clip, WorkRunner::Priority priority);

    std::shared_ptr<Core> core_;  // shared with the jobs, which may outlive the store
    std::unique_ptr<ThreadPool> ownWorkers_;
    WorkRunner* runner_;
};

}  // namespace engine
