#include "engine/FrameSlicedRunner.h"

namespace engine {

// A job wanted now goes ahead even of a background job under way, which carries on after it.
void FrameSlicedRunner::post(Job job, Priority priority, Failed failed) {
    Posted posted{std::move(job), std::move(failed)};
    if (priority == Priority::Now) {
        queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(nowQueued_), std::move(posted));
        ++nowQueued_;
    } else {
        queue_.push_back(std::move(posted));
    }
}

void FrameSlicedRunner::pump(Clock::duration budget) {
    const Clock::time_point end = Clock::now() + budget;
    do {
        if (queue_.empty()) return;
        // Moved out while it runs, so a job it posts cannot move it.
        Posted job = std::move(queue_.front());
        queue_.pop_front();
        const bool wasNow = nowQueued_ > 0;
        if (wasNow) --nowQueued_;
        if (!runSlice(job)) {
            queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(wasNow ? 0 : nowQueued_),
                          std::move(job));
            if (wasNow) ++nowQueued_;
        }
    } while (Clock::now() < end);
}

}  // namespace engine
