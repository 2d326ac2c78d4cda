// Background work under one policy, whichever runner runs it: a job that throws ends at that
// slice, its own failure hook hears what was thrown (once), and every other job, the runner and
// the frame go on.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/FrameSlicedRunner.h"
#include "engine/ThreadPool.h"
#include "support/TestEngine.h"

namespace {

// What the jobs did, from whichever thread ran them.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> failures;
    std::atomic<int> failingSlices{0};
    std::atomic<bool> otherDone{false};

    std::vector<std::string> failed() {
        std::lock_guard lock(mutex);
        return failures;
    }
};

// A job that throws at its second slice, and one after it that runs three slices to its end.
void postBoth(engine::WorkRunner& runner, Journal& journal,
              const engine::WorkRunner::Failed& alsoTold = {}) {
    runner.post(
        [&journal]() -> bool {
            if (++journal.failingSlices == 2) throw std::runtime_error("out of memory");
            return false;
        },
        engine::WorkRunner::Priority::Background,
        [&journal, alsoTold](const std::string& why) {
            {
                std::lock_guard lock(journal.mutex);
                journal.failures.push_back(why);
            }
            if (alsoTold) alsoTold(why);
        });
    runner.post(
        [&journal, slices = 0]() mutable {
            if (++slices < 3) return false;
            journal.otherDone = true;
            return true;
        },
        engine::WorkRunner::Priority::Background);
}

bool within30s(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(WorkRunner, AJobThatThrowsEndsThereTellsItsHookOnceAndTheOthersGoOn) {
    for (const bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "worker threads" : "slices between frames");
        Journal journal;
        engine::FrameSlicedRunner slices;
        engine::ThreadPool pool(1, 1);  // one worker: the failing job runs first, then the other
        engine::WorkRunner& runner = threads ? static_cast<engine::WorkRunner&>(pool) : slices;
        // A hook that throws in turn is let be: the job is over either way.
        postBoth(runner, journal, [](const std::string&) { throw std::logic_error("hook"); });
        if (threads) {
            ASSERT_TRUE(within30s([&] { return journal.otherDone.load(); }));
        } else {
            for (int frame = 0; frame < 10 && !slices.idle(); ++frame)
                slices.pump(std::chrono::microseconds(0));
            EXPECT_TRUE(slices.idle());
        }
        EXPECT_TRUE(journal.otherDone);
        EXPECT_EQ(journal.failed(), std::vector<std::string>{"out of memory"});
        EXPECT_EQ(journal.failingSlices, 2) << "no slice after the throw";
    }
}

// The engine's own background work, without threads, runs at the end of the frame: a job that
// throws there no longer escapes the frame.
TEST(WorkRunner, AJobThatThrowsInTheEnginesFrameLeavesTheFrameAndTheGameGoingOn) {
    test::TestEngine t;  // background work between frames
    Journal journal;
    postBoth(t->work(), journal);
    for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(t.frames(1));
    EXPECT_EQ(journal.failed(), std::vector<std::string>{"out of memory"});
    EXPECT_TRUE(journal.otherDone);
    EXPECT_EQ(t->time().frameCount(), 5);
}

}  // namespace
