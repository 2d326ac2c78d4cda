#include "engine/MainThreadQueue.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace engine {

void MainThreadQueue::post(Task task) {
    if (!task) throw std::invalid_argument("MainThreadQueue::post: empty task");
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    // Taking the whole batch first keeps the lock out of the tasks, so a task may post (or wait
    // for a thread that posts) without deadlocking, and what it posts waits for the next frame.
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            batch[i]();
        } catch (...) {
            std::lock_guard lock(mutex_);
            tasks_.insert(
                tasks_.begin(),
                std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i + 1)),
                std::make_move_iterator(batch.end()));
            throw;
        }
    }
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
