// Playing without dragging, on the real scenes: every level played with the action key alone
// ends as its walkthrough does, the focus ring over the choices, the gate that keys never pass,
// full-screen ads, and Easy play's taps.

#include "flow/play/KeyPlay.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ads/sdk/AdNetworks.h"
#include "engine/Application.h"
#include "engine/Replay.h"
#include "engine/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "flow/GameStateDump.h"
#include "flow/ParentGate.h"
#include "flow/play/KeyChoices.h"
#include "kit/Motion.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"
#include "support/Walkthrough.h"

namespace {

using engine::GameKey;

struct KeyPlayTest : ::testing::Test {
    /// Plays replay lines (say "key space") into the scene, then `seconds` of frames.
    static void say(test::GameScene& s, const std::string& lines, double seconds = 0.0) {
        std::istringstream in(lines);
        const engine::ReplayScript script = engine::parseReplay(in, "keys");
        ASSERT_EQ(script.error, "");
        engine::ReplayPlayer player(
            *s.t, {.runFrame = [&s] { return s.t.frames(1), true; }, .dump = {}, .screenshot = {}});
        EXPECT_EQ(player.play(script, "keys"), "");
        s.t.frames(1);
        if (seconds > 0.0) s.t.seconds(seconds);
    }
    static const engine::Object* focused(test::GameScene& s) {
        const auto* play = game::KeyPlay::of(*s.t);
        return play != nullptr ? play->focused() : nullptr;
    }
    static nlohmann::json gameState(test::GameScene& s) {
        nlohmann::ordered_json d;
        game::dumpGameState(*s.t, d);
        return nlohmann::json::parse(d["gameManager"].dump());
    }
    static nlohmann::json settings(test::GameScene& s) {
        return nlohmann::json(s.t->settings().values());
    }
};

// Each level from its start, with nothing but the action key (and, at the finale, the pad's
// move to "Reply", as its walkthrough taps): it reaches "Next" and leaves with the game state
// and settings of its walkthrough.
TEST_F(KeyPlayTest, EveryLevelPlayedWithTheActionKeyAloneEndsAsItsWalkthrough) {
    struct Input {
        const char* action;
        const char* right;
    };
    for (const Input input : {Input{"key space", "key right"}, Input{"pad a", "pad right"}}) {
        for (const test::LevelScene& level : test::kLevelScenes) {
            SCOPED_TRACE(std::string(level.scene) + " with " + input.action);
            test::Walkthrough walkthrough(level.index, level.scene, level.leaving);
            const test::Dump expected = walkthrough.play().end;
            test::GameScene s{level.index};
            bool turned = false;
            for (int press = 0; press < 200 && s.t->scenes().activeIndex() == level.index;
                 ++press) {
                // The finale's end buttons come in: once all three are there, from "Home" to
                // "Reply".
                if (!turned && game::keyplay::choiceNow(*s.t)) {
                    s.t.seconds(1.5);
                    say(s, input.right);
                    turned = true;
                }
                say(s, input.action, 0.5);
            }
            ASSERT_NE(s.t->scenes().activeIndex(), level.index) << "never left";
            EXPECT_EQ(gameState(s), expected.gameManager());
            EXPECT_EQ(settings(s), expected.json()["settings"]);
        }
    }
}

// From the menu to the finale's end with nothing but the action key: every scene in the
// game's order, every level opened on the way, the interstitials closed by the key too.
TEST_F(KeyPlayTest, TheWholeGameFromTheMenuToTheFinaleWithKeysOnlyOrAPadOnly) {
    const std::vector<std::string> order = {
        "MainMenu",  "Scene1",        "Selection",  "Level1",    "LevelDrying", "Selection",
        "Level2",    "WashingDishes", "DishesRack", "Selection", "MiniGame",    "Level3",
        "Selection", "Level4",        "Selection",  "Level5"};
    for (const char* keys : {"key space|key enter", "pad a|pad a"}) {
        SCOPED_TRACE(keys);
        test::GameScene s{0};
        const std::string key(keys);
        const std::string press[] = {key.substr(0, key.find('|')), key.substr(key.find('|') + 1)};
        std::vector<std::string> scenes = {"MainMenu"};
        const auto atTheEnd = [&s] {
            return s.t->scenes().activeName() == "Level5" && game::keyplay::choiceNow(*s.t);
        };
        for (int n = 0; n < 2000 && !atTheEnd(); ++n) {
            say(s, press[n % 2], 0.5);
            const std::string& now = s.t->scenes().activeName();
            if (now != "LoadingS" && now != scenes.back()) scenes.push_back(now);
        }
        EXPECT_EQ(scenes, order);
        EXPECT_EQ(s.t->scenes().activeName(), "Level5");
        EXPECT_EQ(settings(s), nlohmann::json::parse(R"({
            "Level2Lock": 1, "Level3Lock": 1, "Level4Lock": 1, "Level5Lock": 1,
            "DoneLevel1": 1, "DoneLevel2": 1, "DoneLevel3": 1, "DoneLevel4": 1, "DoneLevel5": 1,
            "Level2Seen": 1, "Level3Seen": 1, "Level4Seen": 1, "Level5Seen": 1})"));
    }
}

// Levels 1 and 2 played to their end, 3 open: level 3 calls, and the ring starts there.
TEST_F(KeyPlayTest, TheRingStartsOnTheLevelThatCallsMovesRoundAndItsCardIsPressed) {
    struct Case {
        const char* keys;
        const char* focus;  // the card the ring ends on
        int opens;          // the level the action key then opens (0: none, its padlock says no)
    };
    const Case cases[] = {
        {"", "LevelButton3", 9},
        {"key left", "LevelButton2", 6},
        {"pad up", "LevelButton2", 6},
        {"key right\nkey right", "LevelButton5", 0},
        {"key right\nkey right\npad down", "LevelButton1", 4},  // round to the first
        {"key left\nkey left\nkey left", "LevelButton5", 0},    // and back round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::GameScene s{2};
        for (const char* key : {"Level2Lock", "Level3Lock", "DoneLevel1", "DoneLevel2"})
            s.t->settings().setInt(key, 1);
        s.t->scenes().loadNow(*s.t->scenes().entry(2));
        s.t.frames(2);
        game::KeyPlay::ensure(*s.t);
        s.t.frames(1);
        say(s, c.keys);
        const engine::Object* focus = focused(s);
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->name(), c.focus);
        say(s, "key space", 0.2);
        EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, c.opens);
        if (c.opens == 0) {
            EXPECT_NE(s.t->tweens().count(*s.t->find("Padlock5")), 0);
        }
    }
}

TEST_F(KeyPlayTest, AChoiceNeverSeenFirstShowsTheRingThenItsButtonIsPressed) {
    test::GameScene s{2};
    s.t.frames(2);
    EXPECT_EQ(game::KeyPlay::of(*s.t), nullptr);  // nothing until a key is used
    say(s, "key enter", 0.2);
    ASSERT_NE(focused(s), nullptr);
    EXPECT_EQ(focused(s)->name(), "LevelButton1");
    EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, 0);
    say(s, "key enter", 0.2);
    EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, 4);
}

// The finale's end buttons bounce in one after another, passing over each other: a child who
// keeps pressing the action key meanwhile is taken home by the framed "Home", never to the gate
// by the star that was passing over it.
TEST_F(KeyPlayTest, PressedWhileTheEndButtonsComeInTheKeyPressesOnlyTheFramedButton) {
    std::string presses;
    for (int i = 0; i < 90; ++i) presses += "key space\nwait 0.45\n";
    std::istringstream in(presses);
    const engine::ReplayScript script = engine::parseReplay(in, "keys");
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "less motion" : "full motion");
        test::GameScene s{12};
        game::motion::setLessMotion(*s.t, calm);
        game::GameManager::Instance(*s.t).sceneNumber = 12;
        double gateAt = -1.0;
        const auto frame = [&] {
            s.t.frames(1);
            if (gateAt < 0.0 && game::ParentGate::shown(*s.t)) gateAt = s.t->time().now();
            return s.t->scenes().activeName() == "Level5";
        };
        engine::ReplayPlayer player(*s.t, {.runFrame = frame, .dump = {}, .screenshot = {}});
        player.play(script, "keys");
        EXPECT_EQ(gateAt, -1.0) << "the gate came at " << gateAt << " s";
        EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, 0) << "home to the menu";
    }
}

// A grown-up taps the gate's answer; the keys never pass it, nor press what lies under it.
TEST_F(KeyPlayTest, TheParentsGateIsNeverPassedByKeysOrThePad) {
    test::GameScene s{0};
    s.t.seconds(1.0);
    s.tap("Rate");
    ASSERT_NE(game::ParentGate::shown(*s.t), nullptr);
    for (const char* key : {"key space", "key enter", "pad a", "key left", "pad right"})
        say(s, std::string(key) + "\nkey space", 0.3);
    EXPECT_NE(game::ParentGate::shown(*s.t), nullptr);
    // Not one digit of the answer entered.
    EXPECT_EQ(s.t->find("GateProgress")->text->text.find_first_of("0123456789"), std::string::npos);
    EXPECT_TRUE(s.t->app().openedUrls().empty());
    EXPECT_EQ(focused(s), nullptr);
    test::passGate(s);
    EXPECT_EQ(s.t->app().openedUrls().size(), 1u);
}

TEST_F(KeyPlayTest, TheActionKeyClosesAnInterstitialAndAVideoOnlyOnceItHasEarnedItsReward) {
    {
        // The interstitial at the loading screen after level 1's end.
        test::GameScene s{0};
        s.t.seconds(2.5);
        ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(5)));
        s.t.frames(1);
        game::leaveSceneTo(*s.t, game::BuildIndex::LevelSelection);
        s.t.seconds(2.1);
        ASSERT_TRUE(s.t->paused());
        say(s, "key space");
        EXPECT_FALSE(s.t->paused());
    }
    test::GameScene s{0};
    s.t.seconds(2.5);
    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(2)));
    s.t.frames(1);
    s.tap("RewardLevel2");
    test::passGate(s);
    ASSERT_TRUE(s.t->paused());
    say(s, "pad a", 2.0);
    EXPECT_TRUE(s.t->paused()) << "a grown-up's video skipped by the child's key";
    s.t.seconds(3.2);
    say(s, "pad a");
    EXPECT_FALSE(s.t->paused());
    s.t.frames(3);  // the network's word of the finished video comes a frame or two later
    EXPECT_EQ(s.t->settings().getInt("RewardLevel2"), 1);
}

// Easy play: a short tap that no button, panel or gate takes plays the waiting move (the first
// plate goes into the sink); nothing else does, and nothing without the switch.
TEST_F(KeyPlayTest, EasyPlaysTapOnThePlayAreaPlaysTheWaitingMove) {
    struct Case {
        const char* what;
        bool easy;
        std::string input;
        bool plays;
    };
    const Case cases[] = {
        {"a tap on the wall", true, "tap 0 2.5", true},
        {"a tap on the plate itself", true, "tap -2.55 -1.85", true},
        {"the switch off", false, "tap 0 2.5", false},
        {"a tap on a button", true, "tap tap", false},
        {"a finger held down", true, "down 0 2.5\nwait 1\nup", false},
        {"a drag", true, "drag 0 2.5 1.5 2.5 0.2\nup", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameScene s{4};
        if (c.easy) game::KeyPlay::setEasyPlay(*s.t, true);
        s.t.seconds(1.8);
        ASSERT_TRUE(game::GameManager::Instance(*s.t).P1);
        say(s, c.input, 2.0);
        EXPECT_EQ(!game::GameManager::Instance(*s.t).P1, c.plays);  // the plate has landed
    }
}

}  // namespace
