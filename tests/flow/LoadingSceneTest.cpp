// The loading scene between any two scenes: four seconds of bar, the big banner, the
// interstitial at the middle of every odd-numbered loading screen of the process, the captions;
// and the slider loading screen.

#include <gtest/gtest.h>

#include "ads/sdk/AdNetworks.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "flow/GameManager.h"
#include "support/GameScene.h"

namespace {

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

TEST_F(Loading, InterstitialsComeOnThe1st3rdAnd5thLoadingScreenOfTheProcess) {
    test::GameScene s{0};
    s.t.seconds(2.5);  // the menu has started the networks and everything has loaded
    auto& ads = *game::sdk::AdNetworks::of(*s.t);
    // Through the menu, the intro, the selection and back: the count is the process's.
    const int route[] = {1, 0, 2, 1, 0};
    std::vector<int> shown;
    for (int next : route) {
        game::leaveSceneTo(*s.t, static_cast<game::BuildIndex>(next));
        s.t.frames(1);
        ASSERT_EQ(s.t->scenes().activeIndex(), kLoading);
        const int before = ads.counts.interstitialsShown;
        s.t.seconds(2.05);
        EXPECT_TRUE(ads.describe()["bigBannerVisible"]);  // under the interstitial, if one shows
        if (s.t->paused()) {
            s.tap(game::sdk::AdScreen::kClose);
            s.t.frames(2);
        }
        s.t.seconds(2.0);
        EXPECT_EQ(s.t->scenes().activeIndex(), next);
        EXPECT_FALSE(ads.describe()["bigBannerVisible"]);  // hidden before the scene opened
        shown.push_back(ads.counts.interstitialsShown - before);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(game::GameManager::Instance(*s.t).currentaddnumber, 5);
}

TEST_F(Loading, AnInterstitialPausesTheBarUntilItIsClosed) {
    test::GameScene s{0};
    s.t.seconds(2.5);
    game::leaveSceneTo(*s.t, game::BuildIndex::Intro);
    s.t.seconds(2.1);
    ASSERT_TRUE(s.t->paused());
    const float held = fill(s);
    s.t.seconds(10.0);  // however long the child looks at it
    EXPECT_EQ(fill(s), held);
    s.tap(game::sdk::AdScreen::kClose);
    s.t.seconds(1.9);
    EXPECT_EQ(s.t->scenes().activeIndex(), kLoading);
    s.t.seconds(0.2);
    EXPECT_EQ(s.t->scenes().activeIndex(), 1);
}

}  // namespace

namespace {

struct SliderScreen : ::testing::Test {
    test::TestEngine t;
    void SetUp() override {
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
