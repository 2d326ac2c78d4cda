// The whole game through the real binary, as a child plays it from launch to the selection
// with level 3 open: the unlock keys, the analytics events in order, the interstitials of the
// odd-numbered loading screens and the count of loading screens, and every ad request saying it
// is for a child.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/ChildDirected.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

TEST(WholeGame, LaunchThroughLevelsOneAndTwoToTheSelectionWithLevelThreeOpen) {
    test::ScratchDir dir;
    const auto data = dir / "data";
    const auto r = test::runGame("--data-dir " + data.string() + " --replay " +
                                 test::replayPath("WholeGame.replay") + " --dump-state " +
                                 (dir / "end.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const test::Dump dump(dir / "end.json");
    EXPECT_EQ(dump.json()["scene"]["name"], "Selection");
    // Levels 1 and 2 played to their ends: their stars, and level 3's card seen open.
    EXPECT_EQ(dump.json()["settings"], nlohmann::json::parse(R"({"DoneLevel1": 1, "DoneLevel2": 1,
        "Level2Lock": 1, "Level2Seen": 1, "Level3Lock": 1, "Level3Seen": 1})"));
    const auto& log = dump.json()["log"];
    EXPECT_EQ(std::count(log.begin(), log.end(), "kuch"), 2);
    for (int level : {2, 3})
        EXPECT_EQ(dump.object("LevelButton" + std::to_string(level))["ui"]["interactable"], true);
    EXPECT_EQ(dump.object("Padlock2")["active"], false);
    const auto& popping = dump.object("Padlock3");  // opened by the level just finished
    EXPECT_TRUE(popping["active"] == false ||
                popping["behaviours"] == nlohmann::json::array({"PadlockPop"}));
    EXPECT_EQ(dump.object("LevelButton4")["ui"]["interactable"], false);
    for (int level : {1, 2})
        EXPECT_EQ(dump.object("LevelStar" + std::to_string(level))["active"], true);
    EXPECT_EQ(dump.object("LevelStar3")["active"], false);
    EXPECT_EQ(dump.object("LevelButton3")["behaviours"], nlohmann::json::array({"Beckon"}))
        << "the next level calls";

    // Nine loading screens; an interstitial at the middle of the 1st, 3rd, 5th, 7th and 9th.
    EXPECT_EQ(dump.gameManager()["currentaddnumber"], 9);
    EXPECT_EQ(dump.json()["ads"]["interstitialsShown"], 5);
    EXPECT_EQ(dump.json()["ads"]["fullScreen"], nullptr);

    // Every ad request of the whole run said it was for a child.
    const auto& requests = dump.json()["ads"]["requests"];
    EXPECT_GT(requests.size(), 8u) << "the start-up's eight and the interstitials' reloads";
    for (const auto& q : requests) test::expectChildDirected(q, false);
    EXPECT_EQ(dump.json()["ads"]["secondary"]["metaData"]["gdpr"]["consent"], false);

    const auto expected = nlohmann::json::parse(R"([
        {"event": "level_start", "params": {"level": "MainMenu"}},
        {"event": "level_end", "params": {"level_name": "Level1"}},
        {"event": "level_end", "params": {"level_name": "LevelDrying"}},
        {"event": "level_end", "params": {"level_name": "Level2"}},
        {"event": "level_end", "params": {"level_name": "WashingDishes"}},
        {"event": "level_end", "params": {"level_name": "DishesRack"}}])");
    EXPECT_EQ(dump.json()["analytics"], expected);
    std::ifstream in(data / "analytics.jsonl");
    nlohmann::json written = nlohmann::json::array();
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line);
        written.push_back({{"event", e["event"]}, {"params", e["params"]}});
    }
    EXPECT_EQ(written, expected);
}

}  // namespace
