// The clip store: a scene's clips render in the background, a clip that is played jumps the
// queue on a worker of its own, clips no scene uses are let go, and closing waits for renders.
// Without threads the same happens in slices between frames, on the main thread.

#include "engine/audio/ClipStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/FrameSlicedRunner.h"
#include "engine/audio/SoundBank.h"
#include "support/ManyClips.h"

namespace {

constexpr int kRate = 44100;

// What the workers deliver, in order; a test waits on it.
class Deliveries {
public:
    engine::ClipStore::Ready sink() {
        return [this](const std::string& clip, const engine::ReadyClip& ready) {
            std::lock_guard lock(mutex_);
            clips_.push_back(clip);
            sizes_.push_back(ready.frames());
            streamed_.push_back(ready.stream != nullptr);
            threads_.push_back(std::this_thread::get_id());
            changed_.notify_all();
        };
    }
    /// Waits until `clip` has been delivered; false after half a minute (a broken build).
    bool waitFor(const std::string& clip) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] {
            return std::find(clips_.begin(), clips_.end(), clip) != clips_.end();
        });
    }
    std::vector<std::string> clips() const {
        std::lock_guard lock(mutex_);
        return clips_;
    }
    std::vector<std::size_t> sizes() const {
        std::lock_guard lock(mutex_);
        return sizes_;
    }
    std::vector<bool> streamed() const {
        std::lock_guard lock(mutex_);
        return streamed_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> clips_;
    std::vector<std::size_t> sizes_;
    std::vector<bool> streamed_;
    std::vector<std::thread::id> threads_;
};

bool waitUntilIdle(const engine::ClipStore& store) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!store.idle()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ClipStore, APlayedClipWaitsForItsOwnSynthesisOnly) {
    constexpr int kClips = 32;
    const engine::SoundBank bank = test::manyClips(kClips, 2.0);
    const std::vector<std::string> names = test::manyClipNames(kClips);
    Deliveries delivered;
    engine::ClipStore store(bank, kRate, delivered.sink());

    store.prepare(names);  // the scene loads: the last clip is queued behind all the others
    EXPECT_FALSE(store.request(names.back()));  // and is played in its first frame
    ASSERT_TRUE(delivered.waitFor(names.back()));
    EXPECT_LT(delivered.clips().size(), kClips / 2u) << "it waited for the clips ahead of it";

    ASSERT_TRUE(waitUntilIdle(store));
    std::vector<std::string> once = delivered.clips();
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, names) << "every clip rendered, and only once";
    EXPECT_EQ(delivered.sizes(), std::vector<std::size_t>(kClips, 2 * kRate));
    const engine::ReadyClip ready = store.request(names.back());
    ASSERT_TRUE(ready.samples);
    EXPECT_EQ(ready.frames(), static_cast<std::size_t>(2 * kRate));
}

// A clip turns ready a moment before the one waiting for it hears so; until it has, the store
// is not idle, so "idle" means every clip is delivered.
TEST(ClipStore, IsNotIdleUntilTheReadyCallHasBeenMade) {
    const engine::SoundBank bank = test::manyClips(1, 0.3);
    std::mutex mutex;
    std::condition_variable changed;
    bool heard = false;
    bool letGo = false;
    engine::ClipStore store(bank, kRate, [&](const std::string&, const engine::ReadyClip&) {
        std::unique_lock lock(mutex);
        heard = true;
        changed.notify_all();
        changed.wait(lock, [&] { return letGo; });
    });
    store.prepare(test::manyClipNames(1));
    bool reached = false;
    {
        std::unique_lock lock(mutex);
        reached = changed.wait_for(lock, std::chrono::seconds(30), [&] { return heard; });
    }
    const bool idleWhileHeard = store.idle();
    {
        std::lock_guard lock(mutex);
        letGo = true;
    }
    changed.notify_all();
    ASSERT_TRUE(reached);
    EXPECT_FALSE(idleWhileHeard);
    EXPECT_TRUE(waitUntilIdle(store));
}

TEST(ClipStore, KeepsWhatTheSceneUsesAndLetsGoOfTheRest) {
    const engine::SoundBank bank = test::manyClips(4, 0.3);
    Deliveries delivered;
    engine::ClipStore store(bank, kRate, delivered.sink());

    store.prepare({"c00", "c01", "c02", "missing"});
    ASSERT_TRUE(waitUntilIdle(store));
    EXPECT_EQ(store.readyCount(), 3u);
    EXPECT_EQ(delivered.clips().size(), 3u) << "c03 is not used, and a missing clip is skipped";

    const engine::ReadyClip kept = store.request("c01");
    ASSERT_TRUE(kept);
    store.prepare({"c01"});  // the next scene uses one of them
    EXPECT_EQ(store.readyCount(), 1u);
    EXPECT_EQ(store.request("c01"), kept) << "kept, not rendered again";
    EXPECT_FALSE(store.request("c00")) << "let go, so it renders again when played";
    ASSERT_TRUE(delivered.waitFor("c00"));
    EXPECT_FALSE(store.request("missing"));
    ASSERT_TRUE(waitUntilIdle(store));
    EXPECT_EQ(delivered.clips().size(), 4u);
}

TEST(ClipStore, ClosingWaitsForTheRendersUnderWayAndDeliversNothingMore) {
    const engine::SoundBank bank = test::manyClips(3, 20.0);
    Deliveries delivered;
    {
        engine::ClipStore store(bank, kRate, delivered.sink());
        store.prepare({"c00", "c01", "c02"});
        store.request("c02");
    }  // checked under the sanitizers: no thread outlives the store
    EXPECT_TRUE(delivered.clips().empty());
}

// One slice a frame, however small the budget: the work is spread in a known way.
constexpr auto kOneSlice = std::chrono::microseconds(0);

TEST(ClipStore, WithoutThreadsClipsGetReadyOverFramesAndAPlayedOneFirst) {
    constexpr int kClips = 8;
    const engine::SoundBank bank = test::manyClips(kClips, 0.5);
    const std::vector<std::string> names = test::manyClipNames(kClips);
    Deliveries delivered;
    engine::FrameSlicedRunner runner;
    engine::ClipStore store(bank, kRate, delivered.sink(), &runner);

    store.prepare(names);
    runner.pump(kOneSlice);  // the scene's first frame, in which it plays its last clip
    EXPECT_FALSE(store.request(names.back()));
    int frames = 1;
    for (; !store.idle() && frames < 10000; ++frames) runner.pump(kOneSlice);
    ASSERT_TRUE(store.idle());
    EXPECT_GT(frames, kClips) << "clips took more than a frame each";

    const std::vector<std::string> order = delivered.clips();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kClips)) << "each clip once";
    EXPECT_EQ(order.front(), names.back()) << "the played clip went ahead of the queue";
    for (const std::thread::id thread : delivered.threads())
        EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(store.readyCount(), static_cast<std::size_t>(kClips));
    EXPECT_EQ(store.request(names.back()).frames(), static_cast<std::size_t>(kRate / 2));
    store.prepare({names.front()});  // the next scene does with one of them
    EXPECT_EQ(store.readyCount(), 1u);
}

TEST(ClipStore, ALongClipIsPlannedToStreamAndAStoreClosedMidWayDeliversNothingMore) {
    const engine::SoundBank bank = test::manyClips(2, 10.0);
    Deliveries delivered;
    engine::FrameSlicedRunner runner;
    {
        engine::ClipStore store(bank, kRate, delivered.sink(), &runner);
        store.prepare({"c00", "c01"});
        for (int frame = 0; delivered.clips().empty() && frame < 100000; ++frame)
            runner.pump(kOneSlice);
        ASSERT_EQ(delivered.clips(), std::vector<std::string>{"c00"});
        EXPECT_EQ(delivered.streamed(), std::vector<bool>{true});
        EXPECT_EQ(delivered.sizes(), std::vector<std::size_t>{10 * kRate});
        EXPECT_TRUE(store.request("c00").stream);
        runner.pump(kOneSlice);  // c01 is under way as the store closes
        EXPECT_FALSE(runner.idle());
    }
    while (!runner.idle()) runner.pump(kOneSlice);  // what is left ends without a word
    EXPECT_EQ(delivered.clips().size(), 1u);
}

// A runner whose first job throws at its second slice, as a synthesis that runs out of memory
// part way would; the others run as they are, one slice a pump.
class FirstJobFails final : public engine::WorkRunner {
public:
    void post(Job job, Priority priority, Failed failed) override {
        if (posted_++ == 0)
            job = [job = std::move(job), slices = 0]() mutable {
                if (++slices == 2) throw std::runtime_error("out of memory");
                return job();
            };
        runner_.post(std::move(job), priority, std::move(failed));
    }
    void pump() { runner_.pump(kOneSlice); }
    bool idle() const { return runner_.idle(); }

private:
    engine::FrameSlicedRunner runner_;
    int posted_ = 0;
};

TEST(ClipStore, AClipWhoseSynthesisThrowsIsToldOnceStaysSilentAndIsNotTriedAgain) {
    const engine::SoundBank bank = test::manyClips(2, 2.0);  // three slices each
    Deliveries delivered;
    FirstJobFails runner;
    std::vector<std::string> told;
    engine::ClipStore store(bank, kRate, delivered.sink(), &runner,
                            [&](const std::string& clip, const std::string& why) {
                                told.push_back(clip + ": " + why);
                            });
    store.prepare({"c00", "c01"});
    for (int frame = 0; frame < 100 && !runner.idle(); ++frame) runner.pump();
    EXPECT_TRUE(store.idle()) << "a failed clip is settled, not rendering for ever";
    EXPECT_EQ(told, std::vector<std::string>{"c00: out of memory"});
    EXPECT_EQ(delivered.clips(), (std::vector<std::string>{"c00", "c01"}));
    EXPECT_EQ(delivered.sizes(), (std::vector<std::size_t>{0, 2 * kRate}))
        << "its waiting voices hear it is ready with no samples; the other clip still renders";
    EXPECT_FALSE(store.request("c00"));
    EXPECT_TRUE(runner.idle()) << "played again, it is not rendered again";
    EXPECT_EQ(store.readyCount(), 1u);
}

}  // namespace
