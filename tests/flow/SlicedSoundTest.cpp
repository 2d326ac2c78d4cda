// Without worker threads the game's sounds are synthesised on the main thread, in slices at the
// end of each frame: the menu's music gets ready some frames in, and what the child sees and
// plays is the same as with no sound at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/PlatformServices.h"
#include "engine/StateDump.h"
#include "engine/audio/ClipStore.h"
#include "support/GameScene.h"

namespace {

// An output that only makes the clips ready, the way the mixer does, and notes in which frame
// each got ready.
class ReadyingOutput final : public engine::AudioOutput {
public:
    ReadyingOutput(const engine::SoundBank& bank, engine::Engine& engine)
        : store_(
              bank, 44100,
              [this, &engine](const std::string& clip, const engine::ReadyClip&) {
                  readyIn.push_back({clip, engine.time().frameCount()});
              },
              engine.backgroundWork()) {}

    void play(std::uint64_t, const std::string& clip, bool, float) override {
        played.push_back(clip);
        store_.request(clip);
    }
    void stop(std::uint64_t) override {}
    void setPaused(bool) override {}
    void prepare(const std::vector<std::string>& clips) override { store_.prepare(clips); }

    std::vector<std::string> played;
    std::vector<std::pair<std::string, std::uint64_t>> readyIn;

private:
    engine::ClipStore store_;
};

// The menu: the back key's pop-up and "No", then "Play" and the loading screen after it.
nlohmann::ordered_json playTheMenu(test::GameScene& s) {
    s.t.frames(1);
    s.t->app().pressBackKey();
    s.t.seconds(2.0);
    s.tap("No");
    s.t.seconds(2.0);
    s.tap("Play");
    s.t.seconds(3.0);
    return engine::dumpState(*s.t);
}

TEST(SlicedSound, TheMusicGetsReadyBetweenFramesAndTheGamePlaysAsWithoutSound) {
    nlohmann::ordered_json silent;
    {
        test::GameScene s{0};
        engine::NullPlatformServices platform;
        engine::NullAudioOutput silence;
        s.t->setPlatform(platform, silence);
        silent = playTheMenu(s);
    }
    test::GameScene s{0, "fill", false};
    engine::NullPlatformServices platform;
    ReadyingOutput sound(*s.t->audio().soundBank(), *s.t);
    s.t->setPlatform(platform, sound);
    const nlohmann::ordered_json sliced = playTheMenu(s);
    // However slow the machine, the music is ready in the end.
    for (int frame = 0; sound.readyIn.empty() && frame < 100000; ++frame) s.t.frames(1);
    engine::NullAudioOutput silence;
    s.t->setPlatform(platform, silence);

    EXPECT_EQ(sliced, silent);
    ASSERT_FALSE(sound.played.empty());
    EXPECT_EQ(sound.played.front(), "BgS");
    ASSERT_FALSE(sound.readyIn.empty());
    EXPECT_EQ(sound.readyIn.front().first, "BgS");
    EXPECT_GT(sound.readyIn.front().second, 1u) << "a long clip takes more than one frame";
}

}  // namespace
