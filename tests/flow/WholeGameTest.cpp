// The whole game as a child plays it, from launch through every level to "Home" at the end of the
// finale: through the real binary, the unlock keys, the analytics events in order, the count of
// loading screens and every ad request saying it is for a child; and played frame by frame in a
// test engine, at most one ad on the screen at any moment, and interstitials only between levels,
// at most one in three minutes of play.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "ads/AdPlacement.h"
#include "ads/sdk/AdNetworks.h"
#include "engine/Replay.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "flow/BuildIndex.h"
#include "flow/GameManager.h"
#include "support/ChildDirected.h"
#include "support/GameRun.h"
#include "support/GameScene.h"
#include "support/ScratchDir.h"

namespace {

TEST(WholeGame, LaunchThroughEveryLevelAndHomeAgain) {
    test::ScratchDir dir;
    const auto data = dir / "data";
    const auto r = test::runGame("--data-dir " + data.string() + " --replay " +
                                 test::replayPath("WholeGame.replay") + " --dump-state " +
                                 (dir / "end.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const test::Dump dump(dir / "end.json");
    EXPECT_EQ(dump.json()["scene"]["name"], "MainMenu");
    // Every level opened, played to its end (its star) and its card seen open.
    EXPECT_EQ(dump.json()["settings"],
              nlohmann::json::parse(R"({"DoneLevel1": 1, "DoneLevel2": 1, "DoneLevel3": 1,
                  "DoneLevel4": 1, "DoneLevel5": 1, "Level2Lock": 1, "Level2Seen": 1,
                  "Level3Lock": 1, "Level3Seen": 1, "Level4Lock": 1, "Level4Seen": 1,
                  "Level5Lock": 1, "Level5Seen": 1})"));
    const auto& log = dump.json()["log"];
    EXPECT_EQ(std::count(log.begin(), log.end(), "kuch"), 4);

    // Sixteen loading screens, one interstitial: after level 1, the first level end.
    EXPECT_EQ(dump.gameManager()["currentaddnumber"], 16);
    EXPECT_EQ(dump.json()["ads"]["interstitialsShown"], 1);
    EXPECT_EQ(dump.json()["ads"]["fullScreen"], nullptr);

    // Every ad request of the whole run said it was for a child.
    const auto& requests = dump.json()["ads"]["requests"];
    EXPECT_GT(requests.size(), 8u) << "the start-up's eight and the interstitial's reload";
    for (const auto& q : requests) test::expectChildDirected(q);
    EXPECT_EQ(dump.json()["ads"]["secondary"]["metaData"]["gdpr"]["consent"], false);

    nlohmann::json expected = nlohmann::json::array();
    expected.push_back({{"event", "level_start"}, {"params", {{"level", "MainMenu"}}}});
    for (const char* scene : {"Level1", "LevelDrying", "Level2", "WashingDishes", "DishesRack",
                              "MiniGame", "Level3", "Level4", "Level5"})
        expected.push_back({{"event", "level_end"}, {"params", {{"level_name", scene}}}});
    EXPECT_EQ(dump.json()["analytics"], expected);
    std::ifstream in(data / "analytics.jsonl");
    nlohmann::json written = nlohmann::json::array();
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line);
        written.push_back({{"event", e["event"]}, {"params", e["params"]}});
    }
    EXPECT_EQ(written, expected);
}

TEST(WholeGame, EveryFrameShowsOneAdAtMostAndInterstitialsOnlyBetweenLevels) {
    test::GameScene s(game::indexOf(game::BuildIndex::MainMenu));
    engine::Engine& e = *s.t;
    std::ifstream in(test::replayPath("WholeGame.replay"));
    const engine::ReplayScript script = engine::parseReplay(in, "WholeGame.replay");
    ASSERT_EQ(script.error, "");
    auto& ads = *game::sdk::AdNetworks::of(e);
    struct Shown {
        int from, to;
        engine::Ticks at;
    };
    std::vector<Shown> shown;
    std::size_t mostOnScreen = 0;
    long frames = 0;
    engine::ReplayPlayer player(
        e, {.runFrame =
                [&] {
                    const int before = ads.counts.interstitialsShown;
                    e.frame(test::TestEngine::kDt);
                    ++frames;
                    const auto on = ads.screen().describe()["onScreen"];
                    mostOnScreen = std::max(mostOnScreen, on.size());
                    EXPECT_LE(on.size(), 1u) << "at frame " << frames << ": " << on;
                    if (ads.counts.interstitialsShown > before)
                        shown.push_back({e.scenes().previousIndex(),
                                         game::GameManager::Instance(e).sceneNumber,
                                         e.time().ticks()});
                    return true;
                },
            .dump = [](const std::string&) { return std::string(); },
            .screenshot = [](const std::string&) { return std::string(); }});
    ASSERT_EQ(player.play(script, "WholeGame.replay"), "");
    EXPECT_EQ(e.scenes().activeIndex(), game::indexOf(game::BuildIndex::MainMenu));
    EXPECT_EQ(mostOnScreen, 1u) << "the banners did show";
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(game::AdPlacement::betweenLevels(shown[i].from, shown[i].to))
            << "from " << shown[i].from << " to " << shown[i].to;
        if (i > 0) {
            EXPECT_GE(shown[i].at - shown[i - 1].at,
                      engine::toTicks(game::AdPlacement::kLeastSecondsBetween));
        }
    }
}

}  // namespace
