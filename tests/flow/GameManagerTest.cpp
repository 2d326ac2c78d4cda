// The game state shared by every scene and the one way of leaving a scene.

#include <gtest/gtest.h>

#include <fstream>

#include "flow/GameManager.h"
#include "flow/GameSetup.h"
#include "support/TestEngine.h"

namespace {

TEST(GameManager, StartsAtZeroAndIsOneObject) {
    game::GameManager fresh;
    EXPECT_EQ(fresh.sceneNumber, 0);
    EXPECT_FALSE(fresh.P1 || fresh.P2 || fresh.P11 || fresh.P22 || fresh.D1 || fresh.D2);
    EXPECT_EQ(fresh.Counter + fresh.Counterw + fresh.SelectionJ + fresh.uten + fresh.currentaddnumber, 0);
    EXPECT_EQ(&game::GameManager::Instance(), &game::GameManager::Instance());
}

TEST(GameManager, LeavingASceneGoesThroughTheLoadingSceneAndFlagsSurvive) {
    test::TestEngine t;
    const auto dir = t.dir() / "game";
    std::filesystem::create_directories(dir / "scenes");
    for (const char* name : {"menu", "loading", "level"})
        std::ofstream(dir / "scenes" / (std::string(name) + ".json"))
            << R"({"objects": [{"name": ")" << name << R"("}]})";
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": [
        {"index": 0, "name": "MainMenu", "file": "menu.json"},
        {"index": 3, "name": "loading", "file": "loading.json"},
        {"index": 4, "name": "Level1", "file": "level.json"}]})";
    t->assets().setGameData(dir);
    ASSERT_EQ(t->scenes().loadBuildList(dir / "scenes" / "build.json"), "");
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(4)));

    auto& gm = game::GameManager::Instance();
    gm = game::GameManager{};
    gm.P1 = true;
    game::leaveSceneTo(*t, 0);  // "Home" of the finale
    EXPECT_EQ(gm.sceneNumber, 0);
    t.frames(1);
    EXPECT_EQ(t->scenes().activeIndex(), game::kLoadingSceneIndex);
    EXPECT_NE(t->find("loading"), nullptr);
    EXPECT_TRUE(gm.P1);  // kept across the scene change; levels clear their own flags
    game::leaveSceneTo(*t, 1);  // "Reply"
    EXPECT_EQ(gm.sceneNumber, 1);
    gm = game::GameManager{};
}

}  // namespace
