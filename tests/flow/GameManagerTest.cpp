// The game state shared by every scene, the one way of leaving a scene, and the game's own
// state as a whole: kept by the engine the game runs in, so a second game shares none of it.

#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdCalls.h"
#include "ads/GameConstants.h"
#include "app/GameSetup.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "flow/BgSoundController.h"
#include "flow/GameManager.h"
#include "flow/LevelUnlock.h"
#include "kit/effects/SlideEffect.h"
#include "levels/Level5/s6_Drag1.h"
#include "support/GameScene.h"
#include "support/TestEngine.h"

namespace {

TEST(GameState, StartsAtZeroAndIsOneObjectPerGame) {
    test::TestEngine t;
    const game::GameManager& fresh = game::GameManager::Instance(*t);
    EXPECT_EQ(fresh.sceneNumber, 0);
    EXPECT_FALSE(fresh.P1 || fresh.P2 || fresh.P11 || fresh.P22 || fresh.D1 || fresh.D2);
    EXPECT_EQ(fresh.Counter + fresh.Counterw + fresh.SelectionJ + fresh.uten +
                  fresh.currentaddnumber + fresh.activeReward,
              0);
    EXPECT_EQ(&fresh, &game::GameManager::Instance(*t));
}

// Everything the game keeps for the whole of a game, changed in one game, as a launch and a
// play change them; a second game made after it starts from nothing, with no reset between.
TEST(GameState, ASecondGameSharesNothingWithTheFirst) {
    auto everythingFresh = [](engine::Engine& e) {
        const game::GameManager& gm = game::GameManager::Instance(e);
        return gm.sceneNumber == 0 && !gm.P1 && !gm.D2 && gm.Counterw == 0 &&
               gm.currentaddnumber == 0 && gm.activeReward == 0 &&
               !game::GameConstants::of(e).firstTimeCheck && game::s6_Drag1::count(e) == 0 &&
               game::SlideEffect::isSlideEffectDone(e) && game::AdCalls::instance(e) == nullptr &&
               game::BgSoundController::Instance(e) == nullptr;
    };
    {
        test::GameScene menu{0};  // starts the networks, the ad controller and the music
        menu.t.frames(2);
        engine::Engine& e = *menu.t;
        ASSERT_NE(game::AdCalls::instance(e), nullptr);
        ASSERT_NE(game::BgSoundController::Instance(e), nullptr);
        game::GameManager& gm = game::GameManager::Instance(e);
        gm.sceneNumber = 5;
        gm.P1 = gm.D2 = true;
        gm.Counterw = 3;
        gm.currentaddnumber = 7;
        gm.activeReward = 2;
        game::s6_Drag1::count(e) = 4;
        game::SlideEffect::isSlideEffectDone(e) = false;
        ASSERT_TRUE(game::GameConstants::of(e).firstTimeCheck);
        EXPECT_FALSE(everythingFresh(e));
    }
    test::TestEngine second;
    EXPECT_TRUE(everythingFresh(*second));
    // The same in the other order: two games at once do not see each other's either.
    test::GameScene menu{0};
    menu.t.frames(2);
    EXPECT_TRUE(everythingFresh(*second));
}

TEST(GameState, LeavingASceneGoesThroughTheLoadingSceneAndFlagsSurvive) {
    test::TestEngine t;
    ASSERT_EQ(t.useScenes({{0, "MainMenu", R"({"objects": [{"name": "menu"}]})"},
                           {3, "loading", R"({"objects": [{"name": "loading"}]})"},
                           {4, "Level1", R"({"objects": [{"name": "level"}]})"}}),
              "");
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(4)));

    auto& gm = game::GameManager::Instance(*t);
    gm.P1 = true;
    game::leaveSceneTo(*t, game::BuildIndex::MainMenu);  // "Home" of the finale
    EXPECT_EQ(gm.sceneNumber, 0);
    t.frames(1);
    EXPECT_EQ(t->scenes().activeIndex(), 3);  // the loading scene
    EXPECT_NE(t->find("loading"), nullptr);
    EXPECT_TRUE(gm.P1);  // kept across the scene change; levels clear their own flags
    game::leaveSceneTo(*t, game::BuildIndex::Intro);  // "Reply"
    EXPECT_EQ(gm.sceneNumber, 1);
}

TEST(LevelUnlock, StoresTheKeyOnceAndSaysSoOnlyTheFirstTime) {
    test::TestEngine t;
    game::unlockLevel(*t, "Level2Lock");
    game::unlockLevel(*t, "Level2Lock");
    EXPECT_EQ(t->settings().getInt("Level2Lock"), 1);
    EXPECT_EQ(std::count(t->log().lines().begin(), t->log().lines().end(), "kuch"), 1);
    // A key stored in an earlier launch is left alone, and nothing is written.
    t->settings().setInt("Level3Lock", 1);
    const std::size_t lines = t->log().lines().size();
    game::unlockLevel(*t, "Level3Lock");
    EXPECT_EQ(t->log().lines().size(), lines);
}

TEST(LevelUnlock, FinishingALevelOpensTheNextAndGoesBackToTheSelection) {
    test::TestEngine t;
    ASSERT_EQ(t.useScenes({{3, "loading", R"({"objects": [{"name": "loading"}]})"},
                           {5, "LevelDrying", R"({"objects": [{"name": "level"}]})"}}),
              "");
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(5)));
    auto& gm = game::GameManager::Instance(*t);
    t->settings().setInt("Level2Lock", 1);  // opened in an earlier launch
    game::finishLevel(*t, "Level2Lock");
    EXPECT_EQ(t->settings().getInt("Level2Lock"), 1);
    EXPECT_EQ(std::count(t->log().lines().begin(), t->log().lines().end(), "kuch"), 0);
    EXPECT_EQ(gm.sceneNumber, 2);
    t.frames(1);
    EXPECT_EQ(t->scenes().activeIndex(), 3);  // the loading scene
}

}  // namespace
