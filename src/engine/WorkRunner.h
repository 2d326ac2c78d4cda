#pragma once
// Where work that must not hold up the frames runs: on worker threads (ThreadPool), or, where
// there are no threads, between frames in slices that fit a time budget (FrameSlicedRunner).
// Work is written as a job of bounded slices so that it can run either way.

#include <cstdint>
#include <functional>

namespace engine {

class WorkRunner {
public:
    /// Does a bounded part of a piece of work and returns true once all of it is done.
    using Job = std::function<bool()>;
    /// Jobs wanted now run before background ones; each kind runs in the order posted.
    enum class Priority : std::uint8_t { Background, Now };

    virtual ~WorkRunner() = default;
    /// Called on the main thread: the job's slices run later until it returns true.
    virtual void post(Job job, Priority priority) = 0;
};

}  // namespace engine
