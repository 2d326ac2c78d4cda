// Both washing scenes played from their start through "Next" by their walkthrough replays, in the
// real binary: every item washed and on its rack place, "Next" in and enabled, and "Next" leaving
// through the loading screen for the level's next scene.

#include <gtest/gtest.h>

#include "support/Walkthrough.h"

namespace {

struct WashingScene {
    int index;
    const char* scene;
    const char* item;
    std::array<std::array<float, 2>, 2> rack;
    std::array<int, 2> rackOrders;
    std::array<float, 2> nextAt;  ///< where the level sends it, moved 0.6 inside the screen
    int nextScene;
};

const WashingScene kScenes[] = {
    {4, "Level1", "Plate", {{{2.6f, -0.86f}, {2.7f, -0.6f}}}, {4, 4}, {3.41664f, 0.18f}, 5},
    {7, "WashingDishes", "dish", {{{3.4f, -1.2f}, {3.4f, -0.99f}}}, {6, 7}, {3.41664f, 0.73f}, 8},
};

void expectNear(const nlohmann::json& v, std::array<float, 2> xy, const std::string& what) {
    EXPECT_NEAR(v[0].get<float>(), xy[0], 1e-4f) << what;
    EXPECT_NEAR(v[1].get<float>(), xy[1], 1e-4f) << what;
}

TEST(WashingWalkthrough, EachSceneIsWashedRackedAndLeftThroughNext) {
    for (const WashingScene& w : kScenes) {
        SCOPED_TRACE(w.scene);
        test::Walkthrough walkthrough(w.index, w.scene);
        const test::Walkthrough::Run run = walkthrough.play();
        const test::Dump& washed = run.beforeNext;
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

        EXPECT_TRUE(test::leftFor(run.end, w.nextScene)) << "the loading screen was asked for";
    }
}

}  // namespace
