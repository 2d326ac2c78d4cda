#pragma once
// Background work for a build without threads: the jobs run on the main thread, between frames,
// in slices, while a frame's budget lasts. The engine pumps it at the end of every frame.

#include <chrono>
#include <cstddef>
#include <deque>

#include "engine/WorkRunner.h"

namespace engine {

class FrameSlicedRunner final : public WorkRunner {
public:
    using Clock = std::chrono::steady_clock;

    /// Main thread only, like pump().
    void post(Job job, Priority priority, Failed failed = {}) override;

    /// Runs slices of the queued jobs, the first job first, until `budget` has passed; at least
    /// one slice, so the work goes on however small the budget. A job wanted now that a slice
    /// posts runs next.
    void pump(Clock::duration budget);

    /// True when no job is queued.
    bool idle() const { return queue_.empty(); }

private:
    std::deque<Posted> queue_;  // the jobs wanted now first; the front one may be under way
    std::size_t nowQueued_ = 0;
};

}  // namespace engine
