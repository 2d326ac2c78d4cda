// The application services, seeded random numbers and audio sources on game time.

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Random.h"
#include "support/TestEngine.h"

namespace {

// Checks the services an engine offers the game: quitting, opening web addresses, the back key,
// random numbers and sound. Game time moves only when a test steps it with frames() or seconds(),
// so key presses and clip lengths can be checked without waiting. Where the outside world matters,
// a test hands setPlatform() a recording object and compares what reached it.
TEST(Application, QuitRunsTheQuittingNotificationOnce) {
    test::TestEngine t;
    int heard = 0;
    t->app().onQuitting([&] { ++heard; });
    t->app().quit();
    t->app().quit();
    EXPECT_TRUE(t->app().quitRequested());
    EXPECT_EQ(heard, 1);
}

TEST(Application, OnlyWebAddressesAreOpened) {
    // openUrl() here reports success for whatever it is given, so a false result below can only
    // come from the application's own refusal, before the platform is asked.
    struct Recording final : engine::PlatformServices {
        std::vector<std::string> opened;
        bool openUrl(const std::string& url) override {
            opened.push_back(url);
            return true;
        }
        bool internetReachable() const override { return false; }
        void setCursorVisible(bool) override {}
        void setOrientation(engine::ScreenOrientation) override {}
    } platform;
    engine::NullAudioOutput audio;
    test::TestEngine t;
    t->setPlatform(platform, audio);
    EXPECT_TRUE(t->app().openUrl("https://example.org/app?id=1"));
    // Plain http is refused too, and https alone is not enough: a space or shell characters in the
    // address also rule it out.
    for (const char* bad : {"http://example.org", "file:///etc/passwd", "https://x.org/$(rm -rf ~)",
                            "https://a.org/ b", "javascript:alert(1)"})
        EXPECT_FALSE(t->app().openUrl(bad)) << bad;
    EXPECT_EQ(platform.opened, (std::vector<std::string>{"https://example.org/app?id=1"}));
    EXPECT_EQ(t->log().lines().back(), "refused to open address: javascript:alert(1)");
    EXPECT_FALSE(t->app().internetReachable());
}

TEST(Application, TheBackKeyCountsForTheNextFrameOnly) {
    test::TestEngine t;
    // The press is held back until the next frame begins, so that frame sees it from its start,
    // and the frame after clears it.
    t->app().pressBackKey();
    EXPECT_FALSE(t->app().backKeyReleased());
    t.frames(1);
    EXPECT_TRUE(t->app().backKeyReleased());
    t.frames(1);
    EXPECT_FALSE(t->app().backKeyReleased());
}

TEST(Random, SeedsRepeatAndRangesHold) {
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.value();
        EXPECT_EQ(x, b.value());
        differs = differs || x != c.value();
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
        const int k = a.range(-3, 4);
        // b and c must draw here as well, or they would fall out of step with a and the next
        // value() comparison would fail.
        b.range(-3, 4);
        c.range(-3, 4);
        EXPECT_GE(k, -3);
        EXPECT_LT(k, 4);
    }
    EXPECT_TRUE(differs);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST(AudioSource, PlaysForItsClipLengthOnGameTime) {
    test::TestEngine t;
    t.loadSounds();
    const engine::ClipInfo* click = t->audio().soundBank()->find("click");
    ASSERT_NE(click, nullptr);
    auto& o = t.object("click", {}, false, false);
    auto& source = o.addAudio();
    source.clip = "click";
    source.play();
    EXPECT_TRUE(source.isPlaying());
    t.seconds(click->lengthSeconds * 0.5);
    EXPECT_TRUE(source.isPlaying());
    source.play();  // a restart counts from now
    // This is 1.25 clip lengths after the first play() but only 0.75 after the second, so the clip
    // still sounds only because the restart counted. The next step makes it 1.25 after the
    // restart, and it has ended.
    t.seconds(click->lengthSeconds * 0.75);
    EXPECT_TRUE(source.isPlaying());
    t.seconds(click->lengthSeconds * 0.5);
    EXPECT_FALSE(source.isPlaying());

    auto& music = t.object("BgS", {}, false, false).addAudio();
    music.clip = "BgS";
    music.loop = true;
    music.play();
    t.seconds(60);
    EXPECT_TRUE(music.isPlaying());  // a looping clip never ends by itself
    t->find("BgS")->setActive(false);
    EXPECT_FALSE(music.isPlaying());  // deactivating its object stops it
}

// What an output hears from the engine, one line a call.
class HeardOutput final : public engine::AudioOutput {
public:
    std::vector<std::string> heard;
    void play(std::uint64_t, const std::string& clip, bool loop, float) override {
        heard.push_back("play " + clip + (loop ? " looping" : ""));
    }
    void stop(std::uint64_t) override { heard.push_back("stop"); }
    void setPaused(bool) override {}
    // Clips are written in the order they arrive, so the expected lines below fix the order as
    // well as the set.
    void prepare(const std::vector<std::string>& clips) override {
        std::string line = "prepare";
        for (const std::string& clip : clips) line += " " + clip;
        heard.push_back(line);
    }
};

TEST(AudioSource, TheOutputHearsWhatEachSceneWillPlayAndTheStartScenesMusic) {
    HeardOutput output;
    test::TestEngine t;
    t.loadSounds();
    ASSERT_EQ(t.useScenes({{0, "Menu", R"({"objects": [
        {"name": "BgS", "audio": {"clip": "BgS", "loop": true, "playOnAwake": true}},
        {"name": "click", "audio": {"clip": "click"}},
        {"name": "Later", "active": false, "audio": {"clip": "task"}},
        {"name": "click again", "audio": {"clip": "click"}}]})"},
                           {1, "Level", R"({"objects": [
        {"name": "tap", "audio": {"clip": "tapSound", "playOnAwake": true}}]})"}}),
              "");
    // The app loads the start scene before it opens the sound.
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0))) << t->scenes().lastError();
    engine::NullPlatformServices platform;
    // Connecting the output late must still pass on the music that is already playing. The clip
    // list names "click" once although two objects use it, and includes "task" although its object
    // is inactive, since it may be activated later.
    t->setPlatform(platform, output);
    EXPECT_EQ(output.heard,
              (std::vector<std::string>{"play BgS looping", "prepare BgS click task"}));

    // Keeping BgS across the load means no "stop" and no second "play" for it, yet its clip stays
    // in the new scene's prepare list.
    t->world().keepAcrossLoads(*t->find("BgS"));
    output.heard.clear();
    t->scenes().load(1);
    t.frames(1);
    // The kept music plays on: only the new scene's sounds wake.
    EXPECT_EQ(output.heard, (std::vector<std::string>{"play tapSound", "prepare BgS tapSound"}));
}

}  // namespace
