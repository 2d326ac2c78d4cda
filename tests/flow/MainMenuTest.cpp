// The main menu and the intro on their real scenes: the back key and the two panels, the ad
// networks started once, the music kept across visits, "Play", "Rate", quitting by a held "Yes"
// (and none in a page), the intro's "Next" and the splash.

#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdCalls.h"
#include "ads/GameConstants.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/AnalyticsService.h"
#include "engine/Application.h"
#include "engine/Bounds.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "flow/BgSoundController.h"
#include "flow/GameManager.h"
#include "flow/MainMenu.h"
#include "kit/Celebration.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"

namespace {

// The test framework builds a new fixture for each test, so every test below starts with its own
// game on scene 0 and no settings, log lines or music carry over from the test before it.
struct Menu : ::testing::Test {
    test::GameScene s{0};
    // Looked up again on each call instead of being kept, because some tests load scene 0 a second
    // time and a stored reference would belong to the earlier visit.
    game::MainMenu& menu() { return *s.t->findBehaviour<game::MainMenu>("MainMenu"); }
    bool playEnabled() { return s.object("Play").tapButton->enabled; }
    bool rateEnabled() { return s.object("Rate").tapButton->enabled; }
    bool policiesEnabled() { return s.object("PrivacyPolicies").button->enabled; }
    // The single frame lets the menu take the key press, but a slide it starts has barely moved by
    // then. Callers that check where the pop-up rests wait another 1.6 seconds.
    void backKey() {
        s.t->app().pressBackKey();
        s.t.frames(1);
    }
    engine::Vec3 popAt() { return s.object("pop").position(); }
    // Counts whole lines equal to the given text, not lines that contain it. The log lasts as long
    // as the engine, so the count spans every visit to the menu within one test.
    int logged(const std::string& line) {
        const auto& log = s.t->log().lines();
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
};

TEST_F(Menu, StartsTheNetworksTheMusicAndTheDrop) {
    s.t.frames(1);
    EXPECT_TRUE(game::GameConstants::of(*s.t).firstTimeCheck);
    EXPECT_TRUE(menu().check);
    EXPECT_TRUE(playEnabled() && rateEnabled());
    EXPECT_TRUE(s.object("BgS").audio->isPlaying());
    EXPECT_TRUE(s.object("BgS").persistent());
    EXPECT_TRUE(s.object("AdCalls").persistent());
    EXPECT_EQ(s.t->camera().aspect(), 1.5f);
    // Read after the first frame and compared a second later, so only the direction of the glide
    // is checked, not its length.
    const float y = s.object("drop").position().y;
    s.t.seconds(1.0);
    EXPECT_LT(s.object("drop").position().y, y);  // gliding down towards the bucket
    EXPECT_EQ(logged("Primary ads: starting"), 1);
}

TEST_F(Menu, TheBackKeyBringsThePopUpAndTakesItAwayAgain) {
    s.t.frames(1);
    backKey();
    s.t.seconds(1.6);
    EXPECT_NEAR(popAt().x, 1.26f, 1e-3f);
    EXPECT_NEAR(popAt().y, 0.1f, 1e-3f);
    EXPECT_FALSE(playEnabled() || rateEnabled() || policiesEnabled());
    EXPECT_TRUE(s.object("pop").panel->enabled) << "it holds the presses while it is in";
    backKey();  // as "No"
    s.t.seconds(1.6);
    EXPECT_NEAR(popAt().x, 10.6f, 1e-3f);
    EXPECT_TRUE(playEnabled() && rateEnabled() && policiesEnabled());
    EXPECT_FALSE(s.object("pop").panel->enabled);
    // A third press brings the pop-up in again, which shows that sending it away left the menu
    // ready for another round. "No" must then restore the same state as the back key did.
    backKey();
    s.t.seconds(1.6);
    s.tap("No");
    s.t.seconds(1.6);
    EXPECT_NEAR(popAt().x, 10.6f, 1e-3f);
    EXPECT_TRUE(playEnabled() && rateEnabled() && policiesEnabled());
}

TEST_F(Menu, ThePopUpsSlidesReplaceEachOtherAndLeaveItsOtherTweensRunning) {
    s.t.frames(1);
    engine::Object& pop = s.object("pop");
    // One way of this pulse takes 0.4 seconds, and it is checked after more than two, so it can
    // still be running only because it loops.
    const engine::TweenId pulse = s.t->tweens().scale(
        pop, {.to = {1.1f, 1.1f, 1.0f}, .time = 0.4f, .loop = engine::Loop::PingPong});
    backKey();
    s.t.seconds(0.5);
    backKey();  // mid-slide: away again
    // Two is the pulse plus the new slide. Three would mean that the first slide was still running
    // and pulling the pop-up the other way.
    EXPECT_EQ(s.t->tweens().count(pop), 2) << "the new slide replaces the one under way";
    s.t.seconds(1.6);
    EXPECT_NEAR(popAt().x, 10.6f, 1e-3f);
    EXPECT_TRUE(s.t->tweens().isRunning(pulse));
}

TEST_F(Menu, TheBackKeyClosesThePolicyAndOnlyThen) {
    s.t.frames(1);
    s.tap("PrivacyPolicies");
    EXPECT_TRUE(s.object("Policy").activeSelf());
    EXPECT_TRUE(s.object("CloseBtns").activeSelf());
    // The flag is down while the policy is open and up again once it is closed. In between, the
    // back key closes the policy and leaves the exit pop-up where it is.
    EXPECT_FALSE(menu().check);
    backKey();
    EXPECT_EQ(s.t->find("Policy"), nullptr);
    // The wait is as long as a whole slide. Checked at once, a pop-up that had wrongly begun to
    // move would still be close to 10.6 and the test would pass.
    s.t.seconds(1.6);
    EXPECT_NEAR(popAt().x, 10.6f, 1e-3f) << "no exit pop-up over it";
    EXPECT_TRUE(menu().check);
    EXPECT_TRUE(playEnabled() && rateEnabled() && policiesEnabled());
    s.tap("PrivacyPolicies");
    s.tap("CloseBtns");
    EXPECT_EQ(s.t->find("Policy"), nullptr);
    EXPECT_TRUE(playEnabled() && rateEnabled() && policiesEnabled());
    backKey();
    s.t.seconds(1.6);
    EXPECT_NEAR(popAt().x, 1.26f, 1e-3f);
}

// A browser page cannot close itself: the menu offers no "Yes" that would do nothing.
TEST_F(Menu, InAPageTheBackKeyBringsNoExitPopUp) {
    engine::NullPlatformServices page;
    // Quitting is the only service changed from its default, so the missing pop-up can be put down
    // to it alone.
    page.quits = false;
    engine::NullAudioOutput silence;
    s.t->setPlatform(page, silence);
    s.t.frames(1);
    backKey();
    s.t.seconds(1.6);
    EXPECT_NEAR(popAt().x, 10.6f, 1e-3f);
    EXPECT_TRUE(playEnabled() && rateEnabled() && policiesEnabled());
}

TEST_F(Menu, ComingBackStartsNothingTwiceAndKeepsTheMusicGoing) {
    s.t.frames(2);
    engine::Object* music = &s.object("BgS");
    game::BgSoundController* controller = game::BgSoundController::Instance(*s.t);
    game::AdCalls* ads = game::AdCalls::instance(*s.t);
    s.t.seconds(2.0);
    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(0)));  // "Home" of the finale
    s.t.frames(2);
    EXPECT_EQ(&s.object("BgS"), music);
    // The same address above proves that the first music object survived, but not that it is
    // alone. A second one brought by the reload would show up only in this count.
    EXPECT_EQ(s.t->world().findAll("BgS").size(), 1u);
    EXPECT_EQ(game::BgSoundController::Instance(*s.t), controller);
    EXPECT_EQ(game::AdCalls::instance(*s.t), ads);
    EXPECT_TRUE(music->audio->isPlaying());
    EXPECT_EQ(logged("Primary ads: starting"), 1);
    EXPECT_EQ(logged("Banner Ad 1 Req"), 1);
}

TEST_F(Menu, PlayGoesThroughTheLoadingSceneToTheIntroAndIsReportedEachTime) {
    auto& analytics = *game::sdk::AnalyticsService::of(*s.t);
    for (int visit = 0; visit < 2; ++visit) {
        s.t.seconds(0.5);
        s.tap("Play");
        EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, 1);
        EXPECT_EQ(s.t->scenes().activeIndex(), 3);
        // Loads the menu directly instead of waiting for the loading bar, so the second round
        // starts from the menu again.
        ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(0)));
    }
    s.t.frames(1);
    ASSERT_EQ(analytics.collected().size(), 2u);
    // Two visits must give two equal events, and the level they name is the scene being left, not
    // the intro that opens next.
    for (const auto& e : analytics.collected()) {
        EXPECT_EQ(e.name, "level_start");
        EXPECT_EQ(e.params["level"], "MainMenu");
    }
}

TEST_F(Menu, TwoTapsOnPlayInOneFrameStartOneLevel) {
    auto& analytics = *game::sdk::AnalyticsService::of(*s.t);
    s.t.seconds(0.5);
    // The point is taken once and the presses are sent by hand, since tap() lets the game run on
    // and the second press would then come too late for the same frame.
    const engine::Vec2 play = s.pointOf("Play");
    for (int tap = 0; tap < 2; ++tap) {  // a quick double tap, both reaching the same frame
        s.t.down(play.x, play.y);
        s.t.up(play.x, play.y);
    }
    s.t.frames(2);
    EXPECT_EQ(s.t->scenes().activeIndex(), 3);
    // The scene number would be 3 even if the button had acted twice. The single event is what
    // shows that the second tap was dropped.
    EXPECT_EQ(analytics.collected().size(), 1u);
}

TEST_F(Menu, RateOpensOnlyAnHttpsStorePage) {
    s.t.frames(1);
    s.tap("Rate");
    test::passGate(s);
    // Comparing the whole list also proves that the page was opened exactly once.
    EXPECT_EQ(s.t->app().openedUrls(), std::vector<std::string>{menu().storePage});
    EXPECT_EQ(logged("refused to open address: " + menu().storePage), 0);
    menu().storePage = "http://example.org/$(reboot)";
    // Called directly, without passing the gate, so the refusal has to come from the check of the
    // address itself.
    menu().clickRate();
    EXPECT_EQ(logged("refused to open address: http://example.org/$(reboot)"), 1);
}

TEST_F(Menu, YesHeldQuitsAndTellsAnalyticsWhereTheGameWas) {
    s.t.seconds(0.5);  // the analytics service is ready
    backKey();
    s.t.seconds(1.6);
    s.tap("Yes");  // a stray tap does nothing
    const engine::Vec2 yes = s.pointOf("Yes");
    // The finger is not lifted again, so the hold runs through both waits: 1.4 seconds is too
    // short and 1.55 is enough.
    s.t.down(yes.x, yes.y);
    s.t.seconds(1.4);
    EXPECT_FALSE(s.t->app().quitRequested()) << "not before the ring is full";
    s.t.seconds(0.15);
    EXPECT_TRUE(s.t->app().quitRequested());
    const auto& events = game::sdk::AnalyticsService::of(*s.t)->collected();
    // Stops the test here if nothing was collected, because back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "GameExitted");
    EXPECT_EQ(events.back().params, (nlohmann::ordered_json{{"MainMenu", 1.0}}));
}

}  // namespace

namespace {

TEST(Intro, NextWorksBeforeItHasSlidInAndGoesToTheSelection) {
    test::GameScene s{1};
    s.t.frames(1);
    const engine::Vec3 start = s.object("Next").position();
    s.t.seconds(0.4);
    EXPECT_EQ(s.object("Next").position().x, start.x);  // waits half a second
    // Scene number 2 is where the loading scene will go, while the active scene is already 3, the
    // loading scene itself.
    s.tap("Next");                                      // still off screen
    EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, 2);
    EXPECT_EQ(s.t->scenes().activeIndex(), 3);
}

// "Next" comes in towards (4.08, 0.18) but rests as a level's "Next" does: far enough inside the
// right edge that its pulse, at its biggest, never touches it.
TEST(Intro, NextAndTheDropArriveWhereTheyBelong) {
    test::GameScene s{1};
    s.t.seconds(1.6);
    const engine::Object& next = s.object("Next");
    EXPECT_NEAR(next.position().y, 0.18f, 1e-4f);
    EXPECT_LT(next.position().x, 4.08f);
    EXPECT_GT(s.object("drop").position().y, -1.29f);
    // Keeps the furthest right edge seen over 120 frames, since a single frame could catch the
    // pulse while the button is small. The lower bound of 3.5 keeps a button resting far from the
    // edge from passing.
    float right = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        s.t.frames(1);
        right = std::max(right, engine::spriteBox(next)->max.x);
    }
    EXPECT_GT(right, 3.5f) << "by the right edge";
    EXPECT_LE(right, 4.5f - game::celebration::kMargin + 1e-3f);
}

TEST(Splash, OpensTheIntroAfterThreeSeconds) {
    test::TestEngine t;
    // The behaviours must be registered before the scene loads, because the scene names
    // SplashPanel only as text. Index 5 belongs to this test's own short list of scenes.
    app::registerBehaviours(t->registry());
    ASSERT_EQ(t.useScenes({{1, "Scene1", R"({"objects": []})"},
                           {5, "Splash", R"({"objects": [{"name": "Splash",
                                "behaviours": [{"class": "SplashPanel"}]}]})"}}),
              "");
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(5)));
    // The two waits close in on the three seconds from both sides: still the splash at 2.95, the
    // intro by 3.05.
    t.seconds(2.95);
    EXPECT_EQ(t->scenes().activeIndex(), 5);
    t.seconds(0.1);
    EXPECT_EQ(t->scenes().activeIndex(), 1);
}

}  // namespace
