/*
 * Runs posted jobs on threads that share one queue, with one mutex guarding the queue and the
 * counters. Posting puts a job in its place and may start threads when too few are idle. Each
 * thread takes the front job and runs it slice by slice with the mutex released.
 */
#include "engine/ThreadPool.h"

namespace engine {

ThreadPool::ThreadPool(int backgroundWorkers, int mostWorkers)
    : backgroundWorkers_(backgroundWorkers), mostWorkers_(mostWorkers) {}

// Joining comes after the mutex is released, because a worker needs it to see stopping_ and leave.
ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void ThreadPool::post(Job job, Priority priority, Failed failed) {
    Posted posted{std::move(job), std::move(failed)};
    std::lock_guard lock(mutex_);
    const auto idle = [this] { return static_cast<int>(workers_.size()) - busy_; };
    if (priority == Priority::Now) {
        // With two urgent jobs queued, a third goes in at index 2: behind them, ahead of the
        // background jobs.
        queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(nowQueued_), std::move(posted));
        ++nowQueued_;
        // Idle workers take the jobs wanted now first, one each; this one needs a worker of its
        // own.
        if (idle() < static_cast<int>(nowQueued_) &&
            static_cast<int>(workers_.size()) < mostWorkers_) {
            addWorker();
        }
    } else {
        queue_.push_back(std::move(posted));
        while (static_cast<int>(workers_.size()) < backgroundWorkers_ &&
               static_cast<std::size_t>(idle()) < queue_.size()) {
            addWorker();
        }
    }
    wake_.notify_all();
}

void ThreadPool::addWorker() {
    workers_.emplace_back([this] { work(); });
}

void ThreadPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Posted job = std::move(queue_.front());
        queue_.pop_front();
        // Urgent jobs sit at the front, so while the count is above zero the job just taken was
        // one.
        if (nowQueued_ > 0) --nowQueued_;
        ++busy_;
        lock.unlock();
        bool done = false;
        while (!done) {
            done = runSlice(job);
            if (!done) {
                std::lock_guard check(mutex_);
                if (stopping_) break;
            }
        }
        job = {};  // what it holds goes before the pool may
        lock.lock();
        --busy_;
    }
}

}  // namespace engine
