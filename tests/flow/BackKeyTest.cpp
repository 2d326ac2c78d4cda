// The back key in every scene of the build list, and on every panel that can be open: what it
// does, in one table each. "Leave this level?" and the home button held in a level's corner:
// home only by a held "LeaveYes", the game going on meanwhile.

#include <gtest/gtest.h>

#include <functional>

#include "ads/sdk/AdNetworks.h"
#include "engine/Application.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "flow/BackKey.h"
#include "flow/BuildIndex.h"
#include "flow/GameManager.h"
#include "flow/LeaveLevel.h"
#include "flow/ParentGate.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"

namespace {

using game::BackKey;
using game::BuildIndex;
using game::indexOf;
using game::LeaveLevel;

// Plays real scenes with the back key, taps and holds, then looks at what is on the screen: an
// object found by name, the leave question, the active scene. The fixture's helpers are the shared
// moves, and those that press something also run the frames its effect needs, so a check can
// follow at once. Two tests walk tables, one of scenes and one of open panels; the other two
// follow the leave question through time. Each table row gets a GameScene of its own, so nothing
// stays open from one row to the next.
struct Back : ::testing::Test {
    static void backKey(test::GameScene& s) {
        s.t->app().pressBackKey();
        s.t.frames(2);
    }
    // Finding the object is not enough, as it can be there with its panel switched off. A scene
    // without one counts as having no pop-up.
    static bool popIn(test::GameScene& s) {
        const engine::Object* pop = s.t->find("pop");
        return pop != nullptr && pop->panel->enabled;
    }
    // The default of 1.6 s is just over the 1.5 s a held button needs. The point is read before
    // the press, so the release still has a place to go if the hold has already removed the
    // button.
    static void hold(test::GameScene& s, const std::string& name, double seconds = 1.6) {
        const engine::Vec2 p = s.pointOf(name);
        s.t.down(p.x, p.y);
        s.t.seconds(seconds);
        s.t.up(p.x, p.y);
        s.t.frames(1);
    }
};

TEST_F(Back, EverySceneOfTheBuildListAnswersIt) {
    const struct {
        BuildIndex scene;
        BackKey::Answer answer;
    } expected[] = {
        {BuildIndex::MainMenu, BackKey::Answer::ExitPopUp},
        {BuildIndex::Intro, BackKey::Answer::LeavePopUp},
        {BuildIndex::LevelSelection, BackKey::Answer::LeavePopUp},
        {BuildIndex::Loading, BackKey::Answer::LeavePopUp},
        {BuildIndex::PlateWashing, BackKey::Answer::LeavePopUp},
        {BuildIndex::DishDrying, BackKey::Answer::LeavePopUp},
        {BuildIndex::Trash, BackKey::Answer::LeavePopUp},
        {BuildIndex::DishWashing, BackKey::Answer::LeavePopUp},
        {BuildIndex::DishRack, BackKey::Answer::LeavePopUp},
        {BuildIndex::UtensilSorting, BackKey::Answer::LeavePopUp},
        {BuildIndex::KitchenCleaning, BackKey::Answer::LeavePopUp},
        {BuildIndex::PipeRepair, BackKey::Answer::LeavePopUp},
        {BuildIndex::TableSetting, BackKey::Answer::LeavePopUp},
    };
    // This scene is opened only to read the build list.
    test::GameScene list(0);
    for (const engine::SceneEntry& entry : list.t->scenes().entries()) {
        SCOPED_TRACE(entry.name);
        BackKey::Answer answer = BackKey::Answer::Nothing;  // the gallery and the test scenes
        for (const auto& e : expected)
            if (indexOf(e.scene) == entry.index) answer = e.answer;
        EXPECT_EQ(BackKey::answerIn(entry.index), answer);
        test::GameScene s(entry.index);
        // The loading scene goes on to the scene whose number stands here, so it is given a real
        // one before any frame runs.
        game::GameManager::Instance(*s.t).sceneNumber = indexOf(BuildIndex::LevelSelection);
        s.t.frames(2);
        // The levels are taken to be one unbroken range of indices, so a scene placed between
        // these two would be expected to have a home button.
        const bool level = entry.index >= indexOf(BuildIndex::PlateWashing) &&
                           entry.index <= indexOf(BuildIndex::TableSetting);
        EXPECT_EQ(s.t->find(BackKey::kHomeButton) != nullptr, level) << "the home button";
        backKey(s);
        // Both pop-ups are checked for every scene, so one that brings up the wrong pop-up fails
        // as surely as one that brings up none.
        EXPECT_EQ(popIn(s), answer == BackKey::Answer::ExitPopUp);
        EXPECT_EQ(LeaveLevel::shown(*s.t) != nullptr, answer == BackKey::Answer::LeavePopUp);
        EXPECT_EQ(s.t->scenes().activeIndex(), entry.index) << "nothing left at once";
        backKey(s);  // and again: the pop-up it brought goes
        EXPECT_FALSE(popIn(s));
        EXPECT_EQ(LeaveLevel::shown(*s.t), nullptr);
    }
}

TEST_F(Back, EveryOpenPanelClosesOnIt) {
    const struct {
        const char* panel;
        int scene;
        std::function<void(test::GameScene&)> open;
        // It must be an object that is gone once the panel closes, since its absence is what
        // proves the closing.
        const char* shown;  // an object that shows while the panel is open
    } cases[] = {
        {"the parents' gate", 0, [](test::GameScene& s) { s.tap("Rate"); }, "GateDigit1"},
        {"the parents' corner", 0,
         [](test::GameScene& s) {
             s.tap("ParentsButton");
             test::passGate(s);
         },
         "CornerMusic"},
        {"the corner's sure step", 0,
         [](test::GameScene& s) {
             s.tap("ParentsButton");
             test::passGate(s);
             s.tap("CornerStartAgain");
         },
         "CornerSureYes"},
        {"the privacy text", 0, [](test::GameScene& s) { s.tap("PrivacyPolicies"); }, "PolicyText"},
        {"the privacy text over the corner", 0,
         [](test::GameScene& s) {
             s.tap("ParentsButton");
             test::passGate(s);
             s.tap("CornerPrivacy");
         },
         "PolicyText"},
        {"Leave this level?", indexOf(BuildIndex::PlateWashing),
         [](test::GameScene& s) { hold(s, BackKey::kHomeButton); }, "LeaveYes"},
        {"the gate over the selection", indexOf(BuildIndex::LevelSelection),
         [](test::GameScene& s) { s.tap("RewardLevel2"); }, "GateDigit1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        test::GameScene s(c.scene);
        s.t.seconds(0.5);
        c.open(s);
        // A panel that never opened would otherwise pass the check after the key, its object being
        // absent anyway.
        ASSERT_NE(s.t->find(c.shown), nullptr);
        // Read before the key, to be compared with what is left after it: a corner lying under the
        // tested panel must stay, and one that was not there must not appear. In the corner's own
        // row this is false, because there CornerMusic has to go. The std::string makes the
        // comparison one of text and not of addresses.
        const bool underCorner =
            s.t->find("CornerMusic") != nullptr && std::string(c.shown) != "CornerMusic";
        backKey(s);
        EXPECT_EQ(s.t->find(c.shown), nullptr);
        EXPECT_EQ(s.t->find("CornerMusic") != nullptr, underCorner) << "only the top one closes";
        EXPECT_FALSE(popIn(s)) << "and nothing comes in its place";
        EXPECT_EQ(LeaveLevel::shown(*s.t), nullptr);
        EXPECT_EQ(s.t->scenes().activeIndex(), c.scene);
    }
    // A full-screen ad pauses the game and closes on the back key itself.
    test::GameScene s(indexOf(BuildIndex::MainMenu));
    s.t.seconds(2.5);
    // The level is loaded into the running game; a new GameScene would be another game with a
    // history of its own.
    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(indexOf(BuildIndex::DishDrying))));
    s.t.frames(1);
    game::leaveSceneTo(*s.t, BuildIndex::LevelSelection);
    s.t.seconds(2.1);
    // If no ad came up, the key would reach the scene instead and the checks below would say
    // nothing about ads.
    ASSERT_TRUE(s.t->paused()) << "the interstitial after level 1's end";
    backKey(s);
    EXPECT_FALSE(s.t->paused());
    // The drying level, the loading scene and the selection all answer the key with this question
    // when no ad is up, so its absence shows that one press did one thing only.
    EXPECT_EQ(LeaveLevel::shown(*s.t), nullptr) << "the key was the ad's";
}

TEST_F(Back, OnlyAHeldLeaveYesGoesHomeAndTheLevelGoesOnMeanwhile) {
    test::GameScene s(indexOf(BuildIndex::PlateWashing));
    s.t.seconds(1.0);
    // 1.0 s falls short of the 1.5 s needed, while the default hold further down passes it.
    hold(s, BackKey::kHomeButton, 1.0);
    EXPECT_EQ(LeaveLevel::shown(*s.t), nullptr) << "the home button too is held for 1.5 s";
    hold(s, BackKey::kHomeButton);
    ASSERT_NE(LeaveLevel::shown(*s.t), nullptr);
    EXPECT_EQ(s.object("LeaveText").text->text, "Leave this level?");
    // Nothing of the level takes a press below it, and its time goes on.
    const double time = s.t->time().now();
    s.tap("Plate1");
    EXPECT_EQ(s.t->find("Plate1")->position().x, s.object("Plate1").position().x);
    EXPECT_GT(s.t->time().now(), time);
    s.tap("LeaveYes");  // a tap is not enough
    EXPECT_NE(LeaveLevel::shown(*s.t), nullptr);
    // Staying takes a plain tap; only the way out has to be held.
    s.tap("LeaveNo");
    EXPECT_EQ(LeaveLevel::shown(*s.t), nullptr);
    EXPECT_EQ(s.t->scenes().activeIndex(), indexOf(BuildIndex::PlateWashing));
    // The question came from the home button before and comes from the back key now; the held
    // answer works the same.
    backKey(s);
    hold(s, "LeaveYes");
    // The way home leads through the loading scene, which is active at once, while sceneNumber
    // already names the menu as the place to go on to.
    EXPECT_EQ(s.t->scenes().activeIndex(), indexOf(BuildIndex::Loading));
    EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, indexOf(BuildIndex::MainMenu));
    s.t.seconds(4.1);
    EXPECT_EQ(s.t->scenes().activeIndex(), indexOf(BuildIndex::MainMenu));
}

TEST_F(Back, AFullLoadingBarWaitsForTheGrownUpsAnswer) {
    test::GameScene s(indexOf(BuildIndex::Loading));
    game::GameManager::Instance(*s.t).sceneNumber = indexOf(BuildIndex::Intro);
    s.t.seconds(3.0);
    backKey(s);
    ASSERT_NE(LeaveLevel::shown(*s.t), nullptr);
    // With the 3 s before the key this makes 6 s, more than the 4.1 s in which the test above gets
    // through the loading scene, so it is the open question that holds the scene back.
    s.t.seconds(3.0);
    EXPECT_EQ(s.t->scenes().activeIndex(), indexOf(BuildIndex::Loading)) << "the question first";
    s.tap("LeaveNo");
    // Two frames are enough because the bar does not start over after the answer.
    s.t.frames(2);
    EXPECT_EQ(s.t->scenes().activeIndex(), indexOf(BuildIndex::Intro));
}

}  // namespace
