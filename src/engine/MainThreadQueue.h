#pragma once
// Work handed to the main thread by other threads (platform callbacks, loaders). Posting is safe
// from any thread; the engine drains the queue at the start of each frame on the main thread.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;
    /// Told why a task failed (the exception's message).
    using FailureHandler = std::function<void(const std::string& why)>;

    /// Called from any thread; the task runs on the main thread at the next drain. An empty task
    /// is a programming error and throws std::invalid_argument in the posting thread.
    void post(Task task);
    /// Called by the engine at the start of each frame, on the main thread: runs every task posted
    /// before the drain began, in posting order. Tasks posted meanwhile wait for the next drain.
    /// A task that throws is reported to `onFailure` and the rest still run, as one behaviour's
    /// failure stays inside that behaviour.
    void drain(const FailureHandler& onFailure);
    /// Number of tasks waiting for a drain; safe from any thread.
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
