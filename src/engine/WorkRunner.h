#pragma once
// Where work that must not hold up the frames runs: on worker threads (ThreadPool), or, where
// there are no threads, between frames in slices that fit a time budget (FrameSlicedRunner).
// Work is written as a job of bounded slices so that it can run either way.
//
// A job that throws is handled by one policy, whichever runner runs it: the job ends at that
// slice, its `failed` hears what was thrown (once, on the thread that ran it) and marks the
// job's result failed, so whoever waits for the result hears of it and nobody waits forever;
// the runner and every other job go on. Telling the log is `failed`'s part, the one place that
// knows what the job was for.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class WorkRunner {
public:
    /// Does a bounded part of a piece of work and returns true once all of it is done.
    using Job = std::function<bool()>;
    /// Told what a job threw (the exception's message); the job has ended.
    using Failed = std::function<void(const std::string& why)>;
    /// Jobs wanted now run before background ones; each kind runs in the order posted.
    enum class Priority : std::uint8_t { Background, Now };

    virtual ~WorkRunner() = default;
    /// Called on the main thread: the job's slices run later until it returns true, or throws.
    virtual void post(Job job, Priority priority, Failed failed = {}) = 0;

protected:
    struct Posted {
        Job job;
        Failed failed;
    };
    /// Runs one slice of `posted` under the policy above; true when the job is over (done, or
    /// failed).
    static bool runSlice(Posted& posted);
};

}  // namespace engine
