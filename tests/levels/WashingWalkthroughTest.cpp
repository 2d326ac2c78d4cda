// Both washing scenes played from their start through "Next" by their walkthrough replays, in the
// real binary: every item washed and on its rack place, "Next" in and enabled, and "Next" leaving
// through the loading screen for the level's next scene.

#include <gtest/gtest.h>

#include <fstream>

#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

struct Walkthrough {
    int scene;
    const char* replay;
    const char* item;
    std::array<std::array<float, 2>, 2> rack;
    std::array<int, 2> rackOrders;
    std::array<float, 2> nextAt;
    int nextScene;
};

const Walkthrough kWalkthroughs[] = {
    {4, "Level1.replay", "Plate", {{{2.6f, -0.86f}, {2.7f, -0.6f}}}, {4, 4}, {4.03f, 0.18f}, 5},
    {7,
     "WashingDishes.replay",
     "dish",
     {{{3.4f, -1.2f}, {3.4f, -0.99f}}},
     {6, 7},
     {3.66f, 0.73f},
     8},
};

void expectNear(const nlohmann::json& v, std::array<float, 2> xy, const std::string& what) {
    EXPECT_NEAR(v[0].get<float>(), xy[0], 1e-4f) << what;
    EXPECT_NEAR(v[1].get<float>(), xy[1], 1e-4f) << what;
}

TEST(WashingWalkthrough, EachSceneIsWashedRackedAndLeftThroughNext) {
    for (const Walkthrough& w : kWalkthroughs) {
        SCOPED_TRACE(w.replay);
        test::ScratchDir dir;
        const auto before = dir / "before-next.json";
        const auto replay = dir / "walkthrough.replay";
        std::ofstream(replay) << test::withDumpBefore(w.replay, "tap Next", before);
        const auto r = test::runGame("--scene " + std::to_string(w.scene) + " --data-dir " +
                                     (dir / "data").string() + " --replay " + replay.string() +
                                     " --dump-state " + (dir / "after.json").string());
        ASSERT_EQ(r.status, 0) << r.output;

        const test::Dump washed(before);
        for (int n = 1; n <= 2; ++n) {
            const std::string item = w.item + std::to_string(n);
            const auto& o = washed.object(item);
            expectNear(o["position"], w.rack[n - 1], item + " on its rack place");
            EXPECT_EQ(o["sprite"]["sortingOrder"], w.rackOrders[n - 1]) << item;
            EXPECT_EQ(o["behaviours"], (nlohmann::json{"ScaleBtnEffect", "ScaleBtnEffect"}))
                << item << " keeps no drag handle";
            EXPECT_LE(washed.object("dirt" + std::to_string(n))["sprite"]["color"][3].get<float>(),
                      0.0f)
                << item << " is clean";
        }
        const auto& next = washed.object("Next");
        expectNear(next["position"], w.nextAt, "Next slid in");
        EXPECT_EQ(next["button"]["enabled"], true);
        EXPECT_EQ(washed.gameManager()["Counter"], 0);

        const test::Dump left(dir / "after.json");
        EXPECT_EQ(left.gameManager()["sceneNumber"], w.nextScene);
        EXPECT_TRUE(left.json()["scene"]["index"] == 3 ||
                    left.logged("scene load failed: no scene with build index 3"))
            << "the loading screen was asked for";
    }
}

}  // namespace
