// The loading scene between any two scenes: four seconds of bar, the big banner in the banner's
// place, the interstitial alone when one comes, the captions, the bubbles to pop meanwhile; and
// the slider loading screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ads/sdk/AdNetworks.h"
#include "engine/Bounds.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PlatformServices.h"
#include "engine/particles/ParticleSystem.h"
#include "flow/BubbleToy.h"
#include "flow/GameManager.h"
#include "support/GameScene.h"

namespace {

// Drives loading scene 3 through simulated time and checks when it hands over to the scene whose
// number GameManager holds. The Loading tests either open scene 3 directly or leave the menu
// through leaveSceneTo, which lets the ad networks start and load first. SliderScreen builds two
// small scenes around the LoadingS behaviour and reads the outcome from the slider, the log and
// the active scene. GameManager outlives a scene, so sceneNumber or SelectionJ has to be set
// before the frames that act on it.
constexpr int kLoading = 3;

struct Loading : ::testing::Test {
    static float fill(test::GameScene& s) { return s.object("LoadingFill").image->fill; }
    static bool captionShown(test::GameScene& s, const std::string& name) {
        return s.object(name).text->enabled;
    }
};

TEST_F(Loading, FillsForFourSecondsThenOpensTheSceneNumber) {
    test::GameScene s{kLoading};
    game::GameManager::Instance(*s.t).sceneNumber = 1;
    s.t.frames(1);
    EXPECT_TRUE(captionShown(s, "LoadingAdText"));  // online
    EXPECT_FALSE(captionShown(s, "LoadingText"));
    s.t.seconds(1.0);
    EXPECT_NEAR(fill(s), 0.25f, 0.01f);
    s.t.seconds(1.0);
    EXPECT_EQ(game::GameManager::Instance(*s.t).currentaddnumber, 1);
    s.t.seconds(1.95);
    EXPECT_EQ(s.t->scenes().activeIndex(), kLoading);
    EXPECT_NEAR(fill(s), 1.0f, 0.02f);
    s.t.seconds(0.1);
    EXPECT_EQ(s.t->scenes().activeIndex(), 1);
}

TEST_F(Loading, OfflineTheCaptionsKeepTheirSceneStateAndTheBarStillRuns) {
    test::GameScene s{kLoading};
    engine::NullPlatformServices offline;
    offline.online = false;
    engine::NullAudioOutput silence;
    s.t->setPlatform(offline, silence);
    game::GameManager::Instance(*s.t).sceneNumber = 2;
    s.t.frames(1);
    EXPECT_TRUE(captionShown(s, "LoadingText"));
    EXPECT_FALSE(captionShown(s, "LoadingAdText"));
    s.t.seconds(3.9);
    EXPECT_EQ(s.t->scenes().activeIndex(), kLoading);
    s.t.seconds(0.2);
    EXPECT_EQ(s.t->scenes().activeIndex(), 2);
}

// The loading screen after level 1's end, which shows an interstitial (AdPlacementTest says which
// ones do): one ad on the screen at each moment.
void toLevelOnesEnd(test::GameScene& s) {
    s.t.seconds(2.5);  // the menu has started the networks and everything has loaded
    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(5)));
    s.t.frames(1);
    game::leaveSceneTo(*s.t, game::BuildIndex::LevelSelection);
    s.t.frames(2);  // the loading screen has started
}

TEST_F(Loading, OneAdIsOnTheScreenAtATime) {
    test::GameScene s{0};
    auto& ads = *game::sdk::AdNetworks::of(*s.t);
    auto onScreen = [&] { return ads.describe()["onScreen"]; };
    s.t.seconds(2.5);
    EXPECT_EQ(onScreen(), nlohmann::json::array({"AdBanner1"})) << "the menu: the banner";
    toLevelOnesEnd(s);
    EXPECT_EQ(onScreen(), nlohmann::json::array({"AdBigBanner1"})) << "the big one in its place";
    s.t.seconds(2.0);
    ASSERT_TRUE(s.t->paused());
    EXPECT_EQ(onScreen(), nlohmann::json::array({"AdOverlay"})) << "the interstitial alone";
    s.tap(game::sdk::AdScreen::kClose);
    s.t.frames(2);
    EXPECT_EQ(onScreen(), nlohmann::json::array({"AdBigBanner1"})) << "back for the second half";
    s.t.seconds(2.1);
    EXPECT_EQ(s.t->scenes().activeIndex(), 2);
    EXPECT_EQ(onScreen(), nlohmann::json::array({"AdBanner1"})) << "the banner again";
}

TEST_F(Loading, AnInterstitialPausesTheBarUntilItIsClosed) {
    test::GameScene s{0};
    toLevelOnesEnd(s);
    s.t.seconds(2.1);
    ASSERT_TRUE(s.t->paused());
    const float held = fill(s);
    s.t.seconds(10.0);  // however long the child looks at it
    EXPECT_EQ(fill(s), held);
    s.tap(game::sdk::AdScreen::kClose);
    s.t.seconds(1.9);
    EXPECT_EQ(s.t->scenes().activeIndex(), kLoading);
    s.t.seconds(0.2);
    EXPECT_EQ(s.t->scenes().activeIndex(), 2);
}

// The toy of the loading screen: bubbles that a tap pops, with a sound and a spray, and that come
// back; at every frame of the screen each one a finger can take stays half a unit clear of both
// ads.
TEST_F(Loading, ItsBubblesPopAtATapComeBackAndKeepClearOfTheAds) {
    test::GameScene s{0};
    s.t.seconds(2.5);  // the banners have loaded
    const engine::Aabb top = *engine::uiBox(s.object("AdBanner1"));
    game::leaveSceneTo(*s.t, game::BuildIndex::Intro);
    s.t.frames(2);
    const engine::Aabb big = *engine::uiBox(s.object("AdBigBanner1"));
    auto gap = [](const engine::Aabb& a, const engine::Aabb& b) {
        const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
        const float dy = std::max({0.0f, a.min.y - b.max.y, b.min.y - a.max.y});
        return std::hypot(dx, dy);
    };
    int frames = 0;
    while (s.t->scenes().activeIndex() == kLoading) {
        if (s.t->paused()) s.tap(game::sdk::AdScreen::kClose);
        for (int i = 1; i <= 5; ++i) {
            const engine::Object& b = s.object(game::BubbleToy::kBubble + std::to_string(i));
            if (!b.collider->enabled) continue;
            const engine::Aabb box = engine::Physics::worldBox(b);
            ASSERT_GE(gap(box, top), 0.5f - 1e-4f) << b.name() << " at frame " << frames;
            ASSERT_GE(gap(box, big), 0.5f - 1e-4f) << b.name() << " at frame " << frames;
            EXPECT_GE(box.max.x - box.min.x, 0.8f);
        }
        s.t.frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 200);

    // A tap pops one: gone at once with its "bloop" and spray, up again a moment later.
    test::GameScene toy{kLoading};
    game::GameManager::Instance(*toy.t).sceneNumber = 1;
    toy.t.seconds(0.5);
    toy.tap("PopBubble2");
    const engine::Object& popped = toy.object("PopBubble2");
    EXPECT_EQ(popped.sprite->color.a, 0.0f);
    EXPECT_FALSE(popped.collider->enabled);
    bool heard = false;
    for (int k = 1; k <= game::BubbleToy::kPopSounds; ++k)
        heard = heard || toy.object("bubblePop" + std::to_string(k)).audio->isPlaying();
    EXPECT_TRUE(heard);
    EXPECT_TRUE(toy.object(game::BubbleToy::kSpray).particles()->isPlaying());
    toy.t.seconds(1.3);
    EXPECT_EQ(popped.sprite->color.a, 1.0f);
    EXPECT_TRUE(popped.collider->enabled);
    toy.t.seconds(2.3);
    EXPECT_EQ(toy.t->scenes().activeIndex(), 1) << "the bar still opens the next scene at 4 s";
}

}  // namespace

namespace {

struct SliderScreen : ::testing::Test {
    test::TestEngine t;
    void SetUp() override {
        // The class name "LoadingS" is looked up in the registry, so the behaviours go in before
        // the scene that uses it is loaded.
        app::registerBehaviours(t->registry());
        ASSERT_EQ(t.useScenes({{6, "Level2", R"({"objects": [{"name": "level2"}]})"},
                               {7, "Slider", R"({"objects": [
            {"name": "Bar", "ui": {"size": [4, 0.4]}, "slider": {"value": 0}},
            {"name": "Native", "ui": {"size": [2, 2]}, "image": {}},
            {"name": "Screen", "behaviours": [{"class": "LoadingS",
                "fields": {"slider": "Bar", "NativeImage": "Native"}}]}]})"}}),
                  "");
        ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(7)));
    }
    int elses() {
        const auto& log = t->log().lines();
        return static_cast<int>(std::count(log.begin(), log.end(), "else"));
    }
};

TEST_F(SliderScreen, WithoutALevelNumberItFillsRemovesTheImageAndLoadsNothing) {
    t.frames(100);
    EXPECT_NEAR(t->find("Bar")->slider->value, 100 * 0.006f, 1e-3f);  // per frame, not per second
    // At 0.006 a frame the bar is full on frame 167. These 180 frames would make 1.08, so the
    // exact 1.0 below also shows that the value stops at the top.
    t.frames(80);
    EXPECT_EQ(t->find("Bar")->slider->value, 1.0f);
    EXPECT_EQ(t->find("Native"), nullptr);
    EXPECT_EQ(elses(), 1);
    EXPECT_EQ(t->scenes().activeIndex(), 7);
    EXPECT_FALSE(t->scenes().loadPending());
    t.frames(10);
    EXPECT_EQ(elses(), 1);  // once a visit
}

TEST_F(SliderScreen, WithLevelTwoItOpensItsFirstScene) {
    game::GameManager::Instance(*t).SelectionJ = 2;
    t.frames(180);
    EXPECT_EQ(t->scenes().activeIndex(), 6);
}

}  // namespace
