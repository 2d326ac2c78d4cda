/*
 * Exercises a queue that hands tasks from other threads to the one thread that drains it. Tasks go
 * in through post and run inside drain, whose argument is a handler that receives a text for a
 * task that throws. Together the tests fix the order of tasks, where a batch ends, and that one
 * failing task does not take the others with it. One test goes through the whole engine, where
 * running a frame drains the queue and a failure ends up in the log.
 */
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/TestEngine.h"

namespace {

using engine::MainThreadQueue;

// For drains in which no task should throw. ADD_FAILURE is not fatal, so the test is marked as
// failed but the drain goes on.
const MainThreadQueue::FailureHandler failTest = [](const std::string& why) {
    ADD_FAILURE() << why;
};

TEST(MainThreadQueueTest, PostsFromManyThreadsAllRunOnTheDrainingThreadInPostingOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    MainThreadQueue queue;
    // Touched only by tasks, so without a lock: correct only if every task runs on this thread.
    std::vector<std::vector<int>> seen(kThreads);
    const auto mainThread = std::this_thread::get_id();
    bool allOnMainThread = true;

    // Holds the workers at the start until the last one exists, so that their posts are likely to
    // overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop variable changes while the worker runs. The rest
        // is shared by reference and outlives the workers, which are joined below.
        workers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                queue.post([&, t, i] {
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    go = true;
    // Drain while the workers are still posting, as the frame loop would.
    for (int frame = 0; frame < 200; ++frame) queue.drain(failTest);
    for (auto& worker : workers) worker.join();
    // The 200 drains may be over before the workers are. After the joins nobody posts any more, so
    // this drain must leave the queue empty.
    queue.drain(failTest);

    EXPECT_TRUE(allOnMainThread);
    EXPECT_EQ(queue.pending(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        // A size of 2000 with seen[t][i] equal to i means that no task was lost, doubled or
        // reordered within a worker. The order between workers is left open.
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadQueueTest, WorkPostedDuringADrainWaitsForTheNextOne) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    std::mutex mutex;
    std::condition_variable posted;
    bool workerPosted = false;

    queue.post([&] {
        ran.push_back("first");
        queue.post([&] { ran.push_back("posted by a task"); });
        // Another thread posts while this drain is running: the drain must not hold the queue's
        // lock (that would deadlock here) and must not pick the new task up.
        std::thread worker([&] {
            queue.post([&] { ran.push_back("posted by a thread"); });
            std::lock_guard lock(mutex);
            workerPosted = true;
            posted.notify_one();
        });
        std::unique_lock lock(mutex);
        // The predicate covers a worker that has notified before this wait begins, which would
        // otherwise be missed.
        posted.wait(lock, [&] { return workerPosted; });
        lock.unlock();
        worker.join();
    });
    queue.post([&] { ran.push_back("second"); });

    queue.drain(failTest);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.pending(), 2u);
    queue.drain(failTest);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by a task",
                                             "posted by a thread"}));
}

TEST(MainThreadQueueTest, ThrowingTaskIsReportedAndTheRestOfTheBatchRuns) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::vector<std::string> failures;
    queue.post([&] { ran.push_back(1); });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ran.push_back(3); });
    queue.post([] { throw 42; });
    queue.post([&] { ran.push_back(5); });
    queue.drain([&](const std::string& why) { failures.push_back(why); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(failures,
              (std::vector<std::string>{"boom", "an exception that is not a std::exception"}));
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(MainThreadQueueTest, TheEngineLogsAFailedTaskAndGoesOnWithItsFrame) {
    test::TestEngine t;
    std::vector<int> ran;
    t->mainThread().post([] { throw std::runtime_error("the ad network went away"); });
    t->mainThread().post([&] { ran.push_back(2); });
    t.frames(1);
    EXPECT_EQ(ran, (std::vector<int>{2}));
    EXPECT_EQ(t->log().lines().back(),
              "game code failed: a main-thread task: the ad network went away; it is dropped");
    EXPECT_EQ(t->time().frameCount(), 1);
}

TEST(MainThreadQueueTest, EmptyTaskIsRefusedWhereItIsPosted) {
    MainThreadQueue queue;
    // The exception comes out of post itself, so the caller at fault sees it, and nothing is
    // queued.
    EXPECT_THROW(queue.post(MainThreadQueue::Task()), std::invalid_argument);
    EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
