#pragma once
// The desktop's worker threads. A few workers take the background jobs; a job wanted now goes
// ahead of them and, when no worker is free for it, gets a worker of its own (up to a limit),
// so it waits for nothing but itself. Workers are started as they are first needed.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/WorkRunner.h"

namespace engine {

class ThreadPool final : public WorkRunner {
public:
    ThreadPool(int backgroundWorkers, int mostWorkers);
    /// Forgets the queue; a job under way stops after its current slice. Waits for the workers.
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void post(Job job, Priority priority, Failed failed = {}) override;

private:
    void work();
    void addWorker();

    const int backgroundWorkers_;
    const int mostWorkers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Posted> queue_;  // the jobs wanted now first
    std::size_t nowQueued_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
