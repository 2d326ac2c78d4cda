#include "engine/MainThreadQueue.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace engine {

void MainThreadQueue::post(Task task) {
    if (!task) throw std::invalid_argument("MainThreadQueue::post: empty task");
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain(const FailureHandler& onFailure) {
    // Taking the whole batch first keeps the lock out of the tasks, so a task may post (or wait
    // for a thread that posts) without deadlocking, and what it posts waits for the next drain.
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (Task& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            onFailure(e.what());
        } catch (...) {
            onFailure("an exception that is not a std::exception");
        }
    }
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
