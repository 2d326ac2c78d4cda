// The level selection on its real scene: level keys, level buttons, and rewarded-video unlocks
// served by either network, skipped, or with nothing to show.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "ads/sdk/AdNetworks.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "flow/GameManager.h"
#include "flow/PadlockPop.h"
#include "flow/RewardedVideo.h"
#include "flow/SlectionNew.h"
#include "kit/hints/Beckon.h"
#include "kit/hints/HintHand.h"
#include "kit/hints/WaitingMove.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"
#include "support/ScratchDir.h"

namespace {

constexpr int kSelection = 2;
// The build index of each level's first scene, level 1 to 5.
constexpr int kFirstScenes[] = {4, 6, 9, 11, 12};

struct Selection : ::testing::Test {
    /// The menu first (it brings the ad controller), then the selection once the ads loaded.
    void openThroughTheMenu(test::GameScene& s) {
        s.t.seconds(2.5);
        ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(kSelection)));
        s.t.frames(1);
    }
    /// The selection through the menu, then a grown-up asks for the video of `button`.
    void askForTheVideo(test::GameScene& s, const char* button) {
        openThroughTheMenu(s);
        s.tap(button);
        test::passGate(s);
    }
    static bool open(test::GameScene& s, int level) {
        return s.object("LevelButton" + std::to_string(level)).button->interactable;
    }
    static bool shown(test::GameScene& s, const std::string& name) {
        return s.t->find(name) != nullptr;
    }
    static bool logged(test::GameScene& s, const std::string& line) {
        const auto& log = s.t->log().lines();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    static void closeAd(test::GameScene& s) {
        s.tap(game::sdk::AdScreen::kClose);
        s.t.frames(3);
    }
};

TEST_F(Selection, LevelKeysOpenTheirButtonsEachOnItsOwn) {
    test::GameScene s{kSelection};
    s.t->settings().setInt("Level2Lock", 1);
    s.t->settings().setInt("Level4Lock", 1);  // a key that skips one still counts
    s.t->settings().setInt("Level5Lock", 2);  // only exactly 1 opens
    // Seen open before: their padlocks are gone at once.
    s.t->settings().setInt(game::SlectionNew::seenKey(2), 1);
    s.t->settings().setInt(game::SlectionNew::seenKey(4), 1);
    s.t.frames(1);
    EXPECT_TRUE(open(s, 1));
    EXPECT_TRUE(open(s, 2) && !shown(s, "Padlock2"));
    EXPECT_TRUE(!open(s, 3) && shown(s, "Padlock3"));
    EXPECT_TRUE(open(s, 4) && !shown(s, "Padlock4"));
    EXPECT_TRUE(!open(s, 5) && shown(s, "Padlock5"));
    // An open level offers no video; a locked one still does.
    EXPECT_FALSE(shown(s, "RewardLevel2"));
    EXPECT_FALSE(shown(s, "RewardLevel4"));
    EXPECT_TRUE(shown(s, "RewardLevel3") && shown(s, "RewardLevel5"));
    s.tap("LevelButton2");  // its card still opens the level
    EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, 6);
}

// The selection shows the way: a star on every card whose level was played to its end (as the
// settings file says), the first open level without a star hopping now and then, and the hint
// hand tapping it after a quiet spell.
TEST_F(Selection, StarsMarkTheFinishedLevelsAndTheFirstOpenOneWithoutAStarCalls) {
    struct Case {
        const char* settings;
        std::vector<int> stars;
        int calling;  // 0: none
    };
    const Case cases[] = {
        {"{}", {}, 1},
        {R"({"DoneLevel1": 1, "Level2Lock": 1})", {1}, 2},
        // A star only counts where the level is open; the first open one without a star calls.
        {R"({"DoneLevel1": 1, "DoneLevel3": 1, "Level2Lock": 1, "Level3Lock": 1,
             "Level4Lock": 1})",
         {1, 3},
         2},
        {R"({"DoneLevel1": 1, "DoneLevel2": 1, "DoneLevel3": 1, "DoneLevel4": 1,
             "DoneLevel5": 1, "Level2Lock": 1, "Level3Lock": 1, "Level4Lock": 1,
             "Level5Lock": 1})",
         {1, 2, 3, 4, 5},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        test::ScratchDir dir;
        { std::ofstream(dir / "settings.json") << c.settings; }
        test::GameScene s{kSelection, dir};
        s.t.frames(2);
        for (int level = 1; level <= 5; ++level) {
            const bool starred = std::find(c.stars.begin(), c.stars.end(), level) != c.stars.end();
            EXPECT_EQ(shown(s, "LevelStar" + std::to_string(level)), starred) << level;
            EXPECT_EQ(s.object("LevelButton" + std::to_string(level)).behaviour<game::Beckon>() !=
                          nullptr,
                      level == c.calling)
                << level;
        }
        if (c.calling == 0) continue;
        engine::Object& card = s.object("LevelButton" + std::to_string(c.calling));
        const engine::Vec3 rest = card.position();
        s.t.seconds(0.25);
        EXPECT_GT(card.position().y, rest.y + 0.05f) << "it hops";
        // After a quiet spell the hint hand taps it, and a finger doing the same opens it.
        s.t.seconds(game::HintHand::kIdleSeconds);
        const auto move = game::hints::waitingMove(*s.t);
        ASSERT_TRUE(move);
        EXPECT_EQ(s.t->world().resolve(move->object), &card);
        EXPECT_GT(s.object("HintHand").image->color.a, 0.0f);
        s.t.down(move->from.x, move->from.y);
        s.t.frames(1);
        s.t.up(move->from.x, move->from.y);
        s.t.frames(1);
        EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, kFirstScenes[c.calling - 1]);
    }
}

// The padlock of a level opened since the child last looked pops open, with its sound, the first
// time its card is seen, and never again.
TEST_F(Selection, APadlockPopsOpenTheFirstTimeItsOpenCardIsSeen) {
    test::ScratchDir dir;
    { std::ofstream(dir / "settings.json") << R"({"Level2Lock": 1})"; }
    {
        test::GameScene s{kSelection, dir};
        s.t.frames(1);
        engine::Object& padlock = s.object("Padlock2");
        EXPECT_EQ(padlock.image->sprite, "padlock") << "still shut as the card comes in";
        s.t.seconds(game::PadlockPop::kFirstAfter + 0.35);
        EXPECT_EQ(padlock.image->sprite, game::PadlockPop::kOpenPicture);
        EXPECT_TRUE(s.object(game::PadlockPop::kSound).audio->isPlaying());
        s.t.seconds(1.0);
        EXPECT_FALSE(padlock.activeSelf());
        EXPECT_EQ(s.t->settings().getInt(game::SlectionNew::seenKey(2)), 1);
    }
    test::GameScene again{kSelection, dir};
    again.t.frames(1);
    EXPECT_FALSE(shown(again, "Padlock2")) << "seen open before: gone at once";
    EXPECT_EQ(again.t->world().findAll("Padlock2").front()->behaviour<game::PadlockPop>(), nullptr);
}

TEST_F(Selection, ALevelButtonOpensThatLevelsFirstSceneThroughTheLoadingScene) {
    test::GameScene s{kSelection};
    s.t.frames(1);
    s.tap("LevelButton1");
    EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, 4);
    EXPECT_EQ(s.t->scenes().activeName(), "LoadingS");
    s.t.frames(1);
    s.t->scenes().load(kSelection);
    s.t.frames(1);
    s.tap("LevelButton2");  // still locked: nothing
    EXPECT_EQ(s.t->scenes().activeIndex(), kSelection);
}

TEST_F(Selection, ATapOnALockedLevelWobblesItsPadlockAndSaysNotYet) {
    const struct {
        const char* tap;
        const char* padlock;  // the one that wobbles, or null
    } cases[] = {
        {"LevelButton3", "Padlock3"},
        {"Padlock5", "Padlock5"},   // on the padlock itself
        {"RewardLevel4", nullptr},  // the video button on a locked card takes its own press
        {"Heading", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        test::GameScene s{kSelection};
        s.t.frames(1);
        s.tap(c.tap);
        s.t.seconds(0.1);
        for (const char* padlock : {"Padlock3", "Padlock4", "Padlock5"}) {
            const bool wobbles = c.padlock != nullptr && std::string(padlock) == c.padlock;
            EXPECT_EQ(std::abs(s.object(padlock).localRotation().z) > 1.0f, wobbles) << padlock;
        }
        EXPECT_EQ(s.object("notYet").audio->isPlaying(), c.padlock != nullptr);
        s.t.seconds(0.5);
        if (c.padlock != nullptr) {
            EXPECT_EQ(s.object(c.padlock).localRotation().z, 0.0f) << "upright again";
        }
    }
}

TEST_F(Selection, AStoredRewardOpensItsButtonAtOnce) {
    test::GameScene s{kSelection};
    s.t->settings().setInt("RewardLevel3", 1);
    s.t.frames(1);
    EXPECT_FALSE(shown(s, "RewardLevel3"));
    EXPECT_FALSE(shown(s, "Padlock3"));
    EXPECT_TRUE(open(s, 3));
    EXPECT_FALSE(open(s, 2));
}

TEST_F(Selection, AVideoWatchedToTheEndOpensTheLevelForGood) {
    for (const char* mode : {"fill", "primary-fail"}) {  // the primary, then the secondary
        SCOPED_TRACE(mode);
        test::GameScene s{0, mode};
        askForTheVideo(s, "RewardLevel3");
        ASSERT_TRUE(s.t->paused());
        EXPECT_EQ(game::GameManager::Instance(*s.t).activeReward, 1);
        s.t.seconds(5.2);
        closeAd(s);
        EXPECT_EQ(s.t->settings().getInt("RewardLevel3"), 1);
        EXPECT_FALSE(shown(s, "RewardLevel3"));
        EXPECT_FALSE(shown(s, "Padlock3"));
        EXPECT_TRUE(open(s, 3));
        EXPECT_TRUE(logged(s,
                           "-----------------------------Video completed - Offer a reward to the "
                           "player-----------------------"));
        EXPECT_TRUE(logged(s, "hereRewardedVideo"));
        EXPECT_FALSE(open(s, 2));
    }
}

TEST_F(Selection, TheRewardGoesToTheButtonWhoseVideoWasWatched) {
    // The secondary network tells of a finished video a frame or two after it was closed; a
    // request for another button's video can come in between.
    for (const char* mode : {"fill", "primary-fail"}) {
        SCOPED_TRACE(mode);
        test::GameScene s{0, mode};
        askForTheVideo(s, "RewardLevel3");
        s.t.seconds(5.2);
        const engine::Vec2 close = s.pointOf(game::sdk::AdScreen::kClose);
        s.t.down(close.x, close.y);
        s.t.up(close.x, close.y);
        s.t.frames(1);  // the video is closed; its end is still on its way
        s.t->findBehaviour<game::RewardedVideo>("RewardedVideo")->OnPressed(0);  // RewardLevel2
        s.t.frames(5);
        if (s.t->paused()) closeAd(s);  // the primary network had a second video to show
        EXPECT_EQ(s.t->settings().getInt("RewardLevel3"), 1);
        EXPECT_TRUE(open(s, 3));
        EXPECT_EQ(s.t->settings().getInt("RewardLevel2"), 0);
        EXPECT_FALSE(open(s, 2));
    }
}

TEST_F(Selection, ASkippedVideoOpensNothing) {
    for (const char* mode : {"fill", "primary-fail"}) {
        SCOPED_TRACE(mode);
        test::GameScene s{0, mode};
        askForTheVideo(s, "RewardLevel2");
        s.t.seconds(2.0);
        closeAd(s);
        EXPECT_FALSE(s.t->paused());
        EXPECT_EQ(s.t->settings().getInt("RewardLevel2"), 0);
        EXPECT_TRUE(shown(s, "RewardLevel2"));
        EXPECT_FALSE(open(s, 2));
    }
}

TEST_F(Selection, WithNoVideoAnywhereTheNoInternetImageShowsForASecond) {
    test::GameScene s{0, "fail"};
    askForTheVideo(s, "RewardLevel2");
    EXPECT_FALSE(s.t->paused());
    EXPECT_TRUE(shown(s, "nointernet"));
    s.t.seconds(0.9);
    EXPECT_TRUE(shown(s, "nointernet"));
    s.t.seconds(0.2);
    EXPECT_FALSE(shown(s, "nointernet"));
    EXPECT_FALSE(s.t->settings().hasKey("RewardLevel2"));
    EXPECT_FALSE(open(s, 2));
}

TEST_F(Selection, BeforeTheNetworksHaveStartedAVideoButtonDoesNothing) {
    test::GameScene s{0, "off"};
    askForTheVideo(s, "RewardLevel2");
    s.t.seconds(1.5);
    EXPECT_FALSE(s.t->paused());
    EXPECT_FALSE(shown(s, "nointernet"));
    EXPECT_TRUE(shown(s, "RewardLevel2"));
}

}  // namespace
