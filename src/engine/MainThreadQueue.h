#pragma once
// Work handed to the main thread by other threads (platform callbacks, loaders). Posting is safe
// from any thread; the engine drains the queue at the start of each frame on the main thread.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    /// Called from any thread; the task runs on the main thread at the next drain. An empty task
    /// is a programming error and throws std::invalid_argument in the posting thread.
    void post(Task task);
    /// Called by the engine at the start of each frame, on the main thread: runs every task posted
    /// before the drain began, in posting order. Tasks posted meanwhile wait for the next drain.
    /// If a task throws, the tasks after it stay queued (ahead of newer ones) and the exception
    /// propagates.
    void drain();
    /// Number of tasks waiting for a drain; safe from any thread.
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
