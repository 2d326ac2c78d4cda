// The two washing levels driven through their own scenes: the same script with each level's
// values. The cases are the ones where the levels differ or where the script is easy to get
// wrong: how many rubs clean an item, the bubble fade, the sink boxes, what a failed drop leaves,
// the tap while it is switched off, and the end.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "levels/Level1/Level1Drag.h"
#include "levels/Washing/WashingDrag.h"
#include "levels/Washing/WashingLevel.h"
#include "levels/WashingDishes/WashingDishesDrag.h"
#include "support/EdgePoints.h"
#include "support/GameScene.h"
#include "support/HeldAt.h"

namespace {

using engine::Vec2;

struct Level {
    const char* name;
    int scene;
    const char* item;  // "Plate" or "dish"
    float scrubStep;   // alpha rubbed off per frame in the sink
    float firstItem;   // seconds from the start until the first item may be dragged
    float waterRuns;   // seconds of water after the first tap
    int sinkOrder;     // the item's sorting order in the sink, its dirt's is one more
};

void PrintTo(const Level& level, std::ostream* os) {
    *os << level.name;
}

const Level kPlates{"plates", 4, "Plate", 0.05f, 1.5f, 2.2f, 4};
const Level kDishes{"dishes", 7, "dish", 0.035f, 1.0f, 1.2f, 7};

constexpr Vec2 kInTheSink{-0.07f, -1.9f};
constexpr Vec2 kOnTheItem{1.45f, -0.7f};  // where the bottle is let go, over the item in the sink

class Washing : public ::testing::TestWithParam<Level> {
protected:
    test::GameScene s{GetParam().scene};

    std::string item(int n = 1) const { return GetParam().item + std::to_string(n); }
    float alphaOf(const std::string& name) { return s.object(name).sprite->color.a; }
    bool draggable(const std::string& name) {
        return s.object(name).behaviour<game::WashingDrag>() != nullptr;
    }
    game::WashingLevel& level() {
        return *s.object(GetParam().scene == 4 ? "Level1" : "WashingDishes")
                    .behaviour<game::WashingLevel>();
    }
    long logged(const std::string& line) {
        const auto& lines = s.t->log().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    /// Runs frames until the named object may be dragged (at most ten seconds).
    void waitUntilDraggable(const std::string& name) {
        for (int i = 0; i < 600 && !draggable(name); ++i) s.t.frames(1);
        ASSERT_TRUE(draggable(name)) << name;
        s.t.frames(1);  // its handle starts
    }
    void intoTheSink() {
        waitUntilDraggable(item());
        s.drag(item(), kInTheSink);
        s.release();
    }
    void waterAndSoap() {
        s.tap("tap");
        waitUntilDraggable("cleaner");
        s.drag("cleaner", kOnTheItem);
        s.release();
        waitUntilDraggable("sponge");
    }
    /// Holds the sponge in the sink, rubbing, for `frames` drag frames, and keeps holding.
    void rub(int frames) {
        s.drag("sponge", kInTheSink, 1);
        for (int i = 1; i < frames; ++i) {
            s.t.move(kInTheSink.x + 0.3f * static_cast<float>(i % 3), kInTheSink.y);
            s.t.frames(1);
        }
    }
    /// How many rubs take the dirt to 0 or below, counted the way the level counts.
    int rubsToClean() const {
        float dirt = 1.0f;
        int n = 0;
        for (; dirt > 0.0f; ++n) dirt = dirt - GetParam().scrubStep;
        return n;
    }
};

TEST_P(Washing, AnItemIsCleanAfterItsRubsAndTheSpongeGoesOnTheFrameAfter) {
    intoTheSink();
    waterAndSoap();
    const int n = rubsToClean();
    if (GetParam().scrubStep == 0.035f) {
        EXPECT_EQ(n, 29);
    } else {
        EXPECT_TRUE(n == 20 || n == 21) << n;
    }
    rub(n);
    EXPECT_LE(alphaOf("dirt1"), 0.0f);
    EXPECT_TRUE(draggable("sponge")) << "the frame that cleaned it does not finish";
    EXPECT_GT(alphaOf("Bubble1"), 0.99f);
    EXPECT_FLOAT_EQ(alphaOf("Bubble1"), alphaOf("Bubble2"));
    s.t.move(kInTheSink.x, kInTheSink.y);
    s.t.frames(1);
    EXPECT_FALSE(draggable("sponge")) << "the next rub finishes";
    EXPECT_EQ(logged("in req"), n + 1);
    EXPECT_EQ(s.object("sponge").sprite->sortingOrder, 9);
    s.t.frames(5);
    EXPECT_EQ(logged("in req"), n + 1) << "a finished sponge no longer rubs";
    s.release();
}

TEST_P(Washing, ASpongeLetGoEarlyGoesHomeAndTheNextRubGoesOnFromThere) {
    intoTheSink();
    waterAndSoap();
    const engine::Vec3 home = s.object("sponge").position();
    rub(10);
    EXPECT_TRUE(s.object("ScrubS").audio->isPlaying());
    EXPECT_TRUE(s.object("bubble").particles()->isPlaying());
    s.t.move(-3.5f, 1.5f);  // out of the sink: the rubbing stops at once
    s.t.frames(1);
    EXPECT_FALSE(s.object("ScrubS").audio->isPlaying());
    EXPECT_FALSE(s.object("bubble").particles()->isPlaying());
    s.releaseAndGlideHome();
    EXPECT_EQ(s.object("sponge").position(), home);
    const float left = alphaOf("dirt1");
    EXPECT_NEAR(left, 1.0f - 10 * GetParam().scrubStep, 1e-5f);
    rub(3);
    EXPECT_NEAR(alphaOf("dirt1"), left - 3 * GetParam().scrubStep, 1e-5f);
    EXPECT_TRUE(s.object("ScrubS").audio->isPlaying());
    s.releaseAndGlideHome();
}

TEST_P(Washing, TheTapOnlyListensWhenATapIsExpected) {
    s.t.frames(2);
    s.tap("tap");  // before the item is in the sink
    EXPECT_EQ(level().counter2, 0);
    EXPECT_FALSE(s.object("watr").particles()->isPlaying());
    intoTheSink();
    s.tap("tap");
    s.tap("tap");  // while the water runs
    EXPECT_EQ(level().counter2, 1);
    EXPECT_TRUE(s.object("watr").particles()->isPlaying());
    s.t.seconds(GetParam().waterRuns - 0.1);
    EXPECT_TRUE(s.object("watr").particles()->isPlaying());
    s.t.seconds(0.15);
    EXPECT_FALSE(s.object("watr").particles()->isPlaying());
    EXPECT_EQ(alphaOf("waterLayer"), 1.0f);
    s.tap("tap");  // while the bottle is on its way
    EXPECT_EQ(level().counter2, 1);
    EXPECT_FALSE(s.object("watr").particles()->isPlaying());
}

TEST_P(Washing, ADirtyItemLetGoOutsideTheSinkGoesBackButItsDirtStaysOnTop) {
    waitUntilDraggable(item());
    const engine::Vec3 start = s.object(item()).position();
    const int order = s.object(item()).sprite->sortingOrder;
    s.drag(item(), {start.x, 1.5f});
    EXPECT_EQ(s.object(item()).sprite->sortingOrder, 60);
    EXPECT_EQ(s.object("dirt1").sprite->sortingOrder, 61);
    s.releaseAndGlideHome();
    EXPECT_EQ(s.object(item()).position(), start);
    EXPECT_EQ(s.object(item()).sprite->sortingOrder, order);
    EXPECT_EQ(s.object("dirt1").sprite->sortingOrder, 61) << "only the item's own order comes back";
    EXPECT_EQ(s.object("Arrow").sprite->color.a, 0.0f);
    s.drag(item(), kInTheSink);
    s.releaseAndGlideHome();
    EXPECT_EQ(s.object(item()).sprite->sortingOrder, GetParam().sinkOrder);
    EXPECT_EQ(s.object("dirt1").sprite->sortingOrder, GetParam().sinkOrder + 1);
}

TEST_P(Washing, TheFirstItemCanBeTakenWhenItsTimeComes) {
    s.t.seconds(GetParam().firstItem - 0.05);
    EXPECT_FALSE(draggable(item()));
    s.t.seconds(0.1);
    EXPECT_TRUE(draggable(item()));
    EXPECT_FALSE(draggable(item(2)));
}

TEST_P(Washing, TheThirdStartShowsNextAtOnce) {
    s.t.frames(1);
    game::WashingLevel& l = level();
    l.WashingStart();
    l.WashingStart();
    EXPECT_EQ(game::GameManager::Instance(*s.t).Counter, 2);
    EXPECT_FALSE(s.object("Next").tapButton->enabled);
    l.WashingStart();
    EXPECT_EQ(l.counter, 0);
    EXPECT_EQ(game::GameManager::Instance(*s.t).Counter, 0);
    EXPECT_TRUE(s.object("Next").tapButton->enabled);
    EXPECT_EQ(s.t->tweens().count(s.object("Next")), 2)
        << "it slides in from this frame, and will pulse once it is there";
}

INSTANTIATE_TEST_SUITE_P(BothLevels, Washing, ::testing::Values(kPlates, kDishes),
                         [](const auto& info) { return std::string(info.param.name); });

// The boxes at their bounds, each item alone: the sink's box is each level's own, the bottle's,
// the sponge's and the rack's are shared.
struct WashingBoxes : ::testing::Test {
    template <class Handle>
    static void expectBoxes(const char* item, bool game::GameManager::*toSink,
                            bool game::GameManager::*toRack, const test::OpenBox& sink) {
        const auto lands = [](const char* name, bool game::GameManager::*turn) {
            return [=](Vec2 at) {
                return test::HeldAt<Handle>(name, at,
                                            [turn](engine::Engine& e) {
                                                game::GameManager& gm =
                                                    game::GameManager::Instance(e);
                                                gm.Counter = 1;
                                                if (turn != nullptr) gm.*turn = true;
                                            })
                    .landed();
            };
        };
        SCOPED_TRACE(item);
        {
            SCOPED_TRACE("into the sink");
            test::expectActsOnlyInside(sink, lands(item, toSink));
        }
        {
            SCOPED_TRACE("the bottle over the item");
            test::expectActsOnlyInside({-1.08f, 2.03f, -2.7f, 0.3f}, lands("cleaner", nullptr));
        }
        {
            SCOPED_TRACE("the sponge rubbing");
            test::expectActsOnlyInside({-1.55f, 1.12f, -2.61f, -0.94f}, [](Vec2 at) {
                return test::HeldAt<Handle>("sponge", at).rubbed();
            });
        }
        {
            SCOPED_TRACE("onto the rack");
            test::expectActsOnlyInside({1.91f, 4.3f, -2.2f, 0.47f}, lands(item, toRack));
        }
    }
};

TEST_F(WashingBoxes, PlateWashingLandsOnlyStrictlyInsideItsBoxes) {
    expectBoxes<game::Level1Drag>("Plate1", &game::GameManager::P1, &game::GameManager::P2,
                                  {-1.6f, 2.01f, -2.7f, -0.46f});
}

TEST_F(WashingBoxes, DishWashingLandsOnlyStrictlyInsideItsBoxes) {
    expectBoxes<game::WashingDishesDrag>("dish1", &game::GameManager::P11, &game::GameManager::P22,
                                         {-1.6f, 2.5f, -2.99f, -0.46f});
}

// Where the two levels differ on purpose.

TEST(PlateWashing, APlateDroppedWhereADishWouldLandDoesNotLand) {
    for (const Level& level : {kPlates, kDishes}) {
        SCOPED_TRACE(level.name);
        test::GameScene s(level.scene);
        const std::string item = level.item + std::string("1");
        s.t.seconds(level.firstItem + 0.05);
        // Around the sink box, not through it: up, across, then down at x 2.2.
        const Vec2 start = s.pointOf(item);
        s.drag(start, {start.x, 0.2f});
        s.t.move(2.2f, 0.2f);
        s.t.frames(1);
        for (float y = 0.0f; y > -1.6f; y -= 0.2f) {
            s.t.move(2.2f, y);
            s.t.frames(1);
        }
        s.t.up(2.2f, -1.6f);
        s.t.frames(1);
        const bool landed = s.object(item).behaviour<game::WashingDrag>() == nullptr;
        EXPECT_EQ(landed, level.scene == 7) << "the dish sink reaches x 2.5, the plate sink 2.01";
    }
}

TEST(PlateWashing, EveryTapIsLoggedAndTheRinseSetsTheBubblesFirst) {
    test::GameScene s(kPlates.scene);
    auto* level = s.object("Level1").behaviour<game::WashingLevel>();
    s.t.frames(1);
    level->counter2 = 1;  // as after the first tap
    s.object("Bubble1").sprite->color.a = 0.4f;
    s.object("Bubble2").sprite->color.a = 1.3f;
    level->clickTap();
    EXPECT_EQ(level->counter2, 2) << "the plates keep the count until the rinse ends";
    const auto& log = s.t->log().lines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "2");
    EXPECT_EQ(log.back(), "2");
    EXPECT_FLOAT_EQ(s.object("Bubble1").sprite->color.a, 0.95f);
    EXPECT_FLOAT_EQ(s.object("Bubble2").sprite->color.a, 0.95f);
    s.t.seconds(1.55);
    EXPECT_EQ(level->counter2, 0);
    s.t.seconds(1.0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Alpja"), 32);
    EXPECT_LE(s.object("Bubble1").sprite->color.a, 0.0f);
}

TEST(DishWashing, TheBubbleFadeEndsOnTheFirstLayerAlone) {
    test::GameScene s(kDishes.scene);
    auto* level = s.object("WashingDishes").behaviour<game::WashingLevel>();
    s.t.frames(1);
    level->counter2 = 1;
    s.object("Bubble1").sprite->color.a = 0.1f;
    s.object("Bubble2").sprite->color.a = 1.0f;
    level->clickTap();
    EXPECT_EQ(level->counter2, 0) << "the dishes reset the count at the second tap";
    s.t.seconds(2.0);
    // 0.1 takes four steps of 0.03 to fall to 0 or below; the second layer followed each one.
    EXPECT_NEAR(s.object("Bubble1").sprite->color.a, 0.1f - 4 * 0.03f, 1e-5f);
    EXPECT_NEAR(s.object("Bubble2").sprite->color.a, 1.0f - 4 * 0.03f, 1e-5f);
    EXPECT_EQ(s.t->scheduler().liveRoutines(), 0u);
}

}  // namespace
