// The game state shared by every scene and the one way of leaving a scene.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSetup.h"
#include "flow/GameManager.h"
#include "flow/LevelUnlock.h"
#include "support/FreshGame.h"
#include "support/TestEngine.h"

namespace {

struct GameState : test::FreshGame {};

TEST_F(GameState, StartsAtZeroAndIsOneObject) {
    game::GameManager fresh;
    EXPECT_EQ(fresh.sceneNumber, 0);
    EXPECT_FALSE(fresh.P1 || fresh.P2 || fresh.P11 || fresh.P22 || fresh.D1 || fresh.D2);
    EXPECT_EQ(
        fresh.Counter + fresh.Counterw + fresh.SelectionJ + fresh.uten + fresh.currentaddnumber, 0);
    EXPECT_EQ(&game::GameManager::Instance(), &game::GameManager::Instance());
}

TEST_F(GameState, LeavingASceneGoesThroughTheLoadingSceneAndFlagsSurvive) {
    test::TestEngine t;
    ASSERT_EQ(t.useScenes({{0, "MainMenu", R"({"objects": [{"name": "menu"}]})"},
                           {3, "loading", R"({"objects": [{"name": "loading"}]})"},
                           {4, "Level1", R"({"objects": [{"name": "level"}]})"}}),
              "");
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(4)));

    auto& gm = game::GameManager::Instance();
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

}  // namespace

namespace {

struct LevelUnlock : test::FreshGame {};

TEST_F(LevelUnlock, StoresTheKeyOnceAndSaysSoOnlyTheFirstTime) {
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

TEST_F(LevelUnlock, FinishingALevelOpensTheNextAndGoesBackToTheSelection) {
    test::TestEngine t;
    ASSERT_EQ(t.useScenes({{3, "loading", R"({"objects": [{"name": "loading"}]})"},
                           {5, "LevelDrying", R"({"objects": [{"name": "level"}]})"}}),
              "");
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(5)));
    auto& gm = game::GameManager::Instance();
    t->settings().setInt("Level2Lock", 1);  // opened in an earlier launch
    game::finishLevel(*t, "Level2Lock");
    EXPECT_EQ(t->settings().getInt("Level2Lock"), 1);
    EXPECT_EQ(std::count(t->log().lines().begin(), t->log().lines().end(), "kuch"), 0);
    EXPECT_EQ(gm.sceneNumber, 2);
    t.frames(1);
    EXPECT_EQ(t->scenes().activeIndex(), 3);  // the loading scene
}

}  // namespace
