// The clip store: a scene's clips render in the background, a clip that is played jumps the
// queue on a worker of its own, clips no scene uses are let go, and closing waits for renders.
// Without worker threads a played clip renders on the spot.

#include "engine/audio/ClipStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "support/ManyClips.h"

namespace {

constexpr int kRate = 44100;

// What the workers deliver, in order; a test waits on it.
class Deliveries {
public:
    engine::ClipStore::Ready sink() {
        return [this](const std::string& clip, const engine::ClipStore::Samples& samples) {
            std::lock_guard lock(mutex_);
            clips_.push_back(clip);
            sizes_.push_back(samples ? samples->size() : 0);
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

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> clips_;
    std::vector<std::size_t> sizes_;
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
    EXPECT_EQ(store.request(names.back()), nullptr);  // and is played in its first frame
    ASSERT_TRUE(delivered.waitFor(names.back()));
    EXPECT_LT(delivered.clips().size(), kClips / 2u) << "it waited for the clips ahead of it";

    ASSERT_TRUE(waitUntilIdle(store));
    std::vector<std::string> once = delivered.clips();
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, names) << "every clip rendered, and only once";
    EXPECT_EQ(delivered.sizes(), std::vector<std::size_t>(kClips, 2 * kRate));
    const engine::ClipStore::Samples samples = store.request(names.back());
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples->size(), static_cast<std::size_t>(2 * kRate));
}

TEST(ClipStore, KeepsWhatTheSceneUsesAndLetsGoOfTheRest) {
    const engine::SoundBank bank = test::manyClips(4, 0.3);
    Deliveries delivered;
    engine::ClipStore store(bank, kRate, delivered.sink());

    store.prepare({"c00", "c01", "c02", "missing"});
    ASSERT_TRUE(waitUntilIdle(store));
    EXPECT_EQ(store.readyCount(), 3u);
    EXPECT_EQ(delivered.clips().size(), 3u) << "c03 is not used, and a missing clip is skipped";

    const engine::ClipStore::Samples kept = store.request("c01");
    ASSERT_NE(kept, nullptr);
    store.prepare({"c01"});  // the next scene uses one of them
    EXPECT_EQ(store.readyCount(), 1u);
    EXPECT_EQ(store.request("c01"), kept) << "kept, not rendered again";
    EXPECT_EQ(store.request("c00"), nullptr) << "let go, so it renders again when played";
    ASSERT_TRUE(delivered.waitFor("c00"));
    EXPECT_EQ(store.request("missing"), nullptr);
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

TEST(ClipStore, WithoutWorkersAPlayedClipRendersOnTheSpotAndIsKeptWhileUsed) {
    const engine::SoundBank bank = test::manyClips(3, 0.3);
    Deliveries delivered;
    engine::ClipStore store(bank, kRate, delivered.sink(), false);

    store.prepare({"c00", "c01"});
    EXPECT_TRUE(store.idle()) << "nothing renders in the background";
    EXPECT_EQ(store.readyCount(), 0u);
    const engine::ClipStore::Samples first = store.request("c01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), static_cast<std::size_t>(0.3 * kRate));
    EXPECT_EQ(store.request("c01"), first) << "kept, not rendered again";
    store.prepare({"c00"});  // the next scene does without it
    EXPECT_EQ(store.readyCount(), 0u);
    EXPECT_EQ(store.request("missing"), nullptr);
    EXPECT_TRUE(delivered.clips().empty()) << "the samples came back at once, not later";
}

}  // namespace
