// The pipe repair in its own scene: the drop boxes of the pipe and the screws against the larger
// one of the screwdriver, the driver's rest while it drills, the glue's frame count and kept
// progress, and a tool let go in the wrong place going back under its cue.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/particles/ParticleSystem.h"
#include "flow/GameManager.h"
#include "levels/Level4/Level4.h"
#include "levels/Level4/Level4Drag.h"
#include "support/EdgePoints.h"
#include "support/GameRun.h"
#include "support/GameScene.h"
#include "support/HeldAt.h"
#include "support/Walkthrough.h"

namespace {

using engine::Vec2;

// The pipe-repair scene, started, with a few ways to reach a step and to handle its tools.
struct PipeLevel {
    test::GameScene scene{11};

    PipeLevel() { scene.t.frames(1); }
    game::Level4& level() { return *scene.t->findBehaviour<game::Level4>("Level4"); }
    engine::Object& object(const std::string& name) { return scene.object(name); }
    Vec2 at(const std::string& name) {
        const engine::Vec3 p = object(name).position();
        return {p.x, p.y};
    }
    /// Grabs the tool where a finger would and drags it until its position (the point the drop
    /// tests read) is `to`; the finger stays down.
    void dragTo(const std::string& name, Vec2 to, int steps = 12) {
        const Vec2 grab = scene.pointOf(name), pos = at(name);
        scene.drag(grab, {to.x + grab.x - pos.x, to.y + grab.y - pos.y}, steps);
    }
    bool draggable(const std::string& name) {
        return object(name).behaviour<game::Level4Drag>() != nullptr;
    }
    float alpha(const std::string& name) { return object(name).sprite->color.a; }
    bool playing(const std::string& name) {
        engine::Object& o = object(name);
        return o.audio ? o.audio->isPlaying() : o.particles()->isPlaying();
    }
    /// Runs a step that brings a tool in and waits until it has arrived and is draggable.
    void bringIn(void (game::Level4::*step)()) {
        (level().*step)();
        scene.t.seconds(1.4);
    }
};

TEST(PipeRepair, StartsWithTheLeakAndTheOldPipeToTap) {
    PipeLevel l;
    EXPECT_FALSE(game::GameManager::Instance(*l.scene.t).D1);
    EXPECT_TRUE(l.playing("waterDipSound"));
    EXPECT_TRUE(l.playing("watr"));
    EXPECT_TRUE(l.playing("watr2"));
    EXPECT_TRUE(l.object("pipe").tapButton->enabled);
    EXPECT_EQ(l.object("Arrow").sprite->color, engine::Color::white(1.0f));
    EXPECT_FLOAT_EQ(l.at("Arrow").x, -0.02f);
    l.scene.tap("pipe");
    EXPECT_FALSE(l.object("pipe").tapButton->enabled);
    EXPECT_EQ(l.object("Arrow").sprite->color.a, 0.0f);
    l.scene.t.seconds(2.7);
    EXPECT_TRUE(l.draggable("NewPipe")) << "the new pipe flew in after the old one left";
    EXPECT_FLOAT_EQ(l.at("pipe").x, 7.9f);
}

TEST(PipeRepair, ThePipeAndScrewBoxesAreSmallerThanTheDriversBox) {
    struct Case {
        const char* tool;
        Vec2 to;
        bool lands;
    };
    const std::vector<Case> cases = {
        {"NewPipe", {0.75f, -0.5f}, true},  {"NewPipe", {0.77f, -0.5f}, false},
        {"NewPipe", {0.0f, -0.36f}, false}, {"NewPipe", {-0.69f, -2.98f}, true},
        {"Screw1", {1.2f, -1.0f}, false},   {"Screw1", {0.0f, -0.4f}, true},
        {"Driver", {1.76f, 0.42f}, true},   {"Driver", {1.2f, 0.2f}, true},
        {"Driver", {1.78f, -1.0f}, false},  {"Driver", {0.5f, 0.44f}, false},
    };
    for (const auto& c : cases) {
        const std::string tool = c.tool;
        SCOPED_TRACE(tool + " to " + std::to_string(c.to.x) + ", " + std::to_string(c.to.y));
        PipeLevel l;
        l.bringIn(tool == "NewPipe"  ? &game::Level4::NewPipeCome
                  : tool == "Screw1" ? &game::Level4::ScrewCome
                                     : &game::Level4::ScrewDriver);
        ASSERT_TRUE(l.draggable(tool));
        const Vec2 start = l.at(tool);
        l.dragTo(tool, c.to, 1);
        EXPECT_EQ(!l.draggable(tool), c.lands);
        l.scene.releaseAndGlideHome();
        if (!c.lands) {
            EXPECT_FLOAT_EQ(l.at(tool).x, start.x) << "back where it started";
        }
    }
}

// The boxes at their bounds, each tool alone: the new pipe and the screws drop in the pipe box,
// the screwdriver in its larger one, and only during its turn at a screw.
struct PipeBoxes : ::testing::Test {
    static bool lands(const char* tool, bool game::GameManager::*turn, engine::Vec2 at) {
        return test::HeldAt<game::Level4Drag, game::Level4>(tool, at,
                                                            [turn](engine::Engine& e) {
                                                                if (turn != nullptr)
                                                                    game::GameManager::Instance(e).*
                                                                        turn = true;
                                                            })
            .landed();
    }
};

TEST_F(PipeBoxes, EachToolLandsOnlyStrictlyInsideItsBox) {
    const test::OpenBox pipe{-0.7f, 0.76f, -2.99f, -0.37f};
    const test::OpenBox driver{-0.7f, 1.77f, -2.99f, 0.43f};
    struct Case {
        const char* tool;
        bool game::GameManager::*turn;
        test::OpenBox box;
    };
    for (const Case& c :
         {Case{"NewPipe", nullptr, pipe}, Case{"Screw1", nullptr, pipe},
          Case{"Screw2", nullptr, pipe}, Case{"Driver", &game::GameManager::D1, driver},
          Case{"Driver", &game::GameManager::D2, driver}}) {
        SCOPED_TRACE(c.tool + std::string(c.turn == &game::GameManager::D2 ? " (D2)" : ""));
        test::expectActsOnlyInside(c.box, [&](Vec2 at) { return lands(c.tool, c.turn, at); });
    }
    EXPECT_FALSE(lands("Driver", nullptr, {0.5f, -1.0f})) << "no screw's turn: it does not drop";
}

TEST_F(PipeBoxes, TheGlueIsRubbedOnlyStrictlyInsideTheJoint) {
    test::expectActsOnlyInside({-0.02f, 1.18f, 0.13f, 1.49f}, [](Vec2 at) {
        return test::HeldAt<game::Level4Drag>("glue", at).rubbed();
    });
}

TEST(PipeRepair, TheDriverRestsWhileItDrillsAndForGoodAfterTheSecondScrew) {
    PipeLevel l;
    auto& gm = game::GameManager::Instance(*l.scene.t);
    l.bringIn(&game::Level4::ScrewDriver);
    EXPECT_TRUE(gm.D1);
    l.dragTo("Driver", {0.4f, -0.9f}, 1);
    const double dropped = l.scene.t->time().now();
    EXPECT_FALSE(l.draggable("Driver"));
    EXPECT_FALSE(gm.D1);
    EXPECT_EQ(l.object("Arrow1").sprite->color, engine::Color::black(0.0f)) << "the drop hides it";
    EXPECT_NEAR(l.at("Driver").x, 0.25f, 0.03f) << "at the first screw, shaking";
    EXPECT_TRUE(l.playing("drillSound"));
    l.scene.release();

    // A second after the drop a finger cannot take it: it does not follow.
    l.scene.t.until(dropped + 1.0);
    l.scene.drag(l.scene.pointOf("Driver"), {-3.0f, 2.0f}, 6);
    EXPECT_NEAR(l.at("Driver").x, 0.25f, 0.03f);
    l.scene.release();
    l.scene.t.until(dropped + 1.5);
    EXPECT_FLOAT_EQ(l.object("Screw1").localScale().x, 0.2f) << "the screw sank in";

    l.scene.t.until(dropped + 2.35);  // jumped back to where it came in, still resting
    EXPECT_FALSE(l.playing("drillSound"));
    EXPECT_EQ(l.object("Driver").localPosition(), (engine::Vec3{2.7f, -0.58f, 0.0f}));
    EXPECT_FALSE(l.draggable("Driver"));
    l.scene.t.until(dropped + 2.57);  // the last frame before 2.6 s
    EXPECT_FALSE(l.draggable("Driver"));
    l.scene.t.until(dropped + 2.62);
    EXPECT_TRUE(l.draggable("Driver"));
    EXPECT_TRUE(gm.D2);

    l.dragTo("Driver", {0.3f, -0.5f});
    EXPECT_FALSE(l.draggable("Driver"));
    EXPECT_FALSE(gm.D2);
    EXPECT_NEAR(l.at("Driver").x, -0.03f, 0.03f) << "at the second screw";
    l.scene.release();
    for (int s = 0; s < 6; ++s) {
        l.scene.t.seconds(1.0);
        EXPECT_FALSE(l.draggable("Driver")) << s + 1 << " s after the second drop";
    }
    EXPECT_FLOAT_EQ(l.at("Driver").x, 7.7f) << "gone off to the right";
}

// A scene without its glue layer has nothing to spread the glue on: the glue never seals the
// leak (a failed lookup ends the step), and the broken scene is told once, not every frame.
TEST(PipeRepair, WithoutAGlueLayerTheGlueNeverSealsAndTheSceneIsToldOnce) {
    PipeLevel l;
    l.bringIn(&game::Level4::GlueCome);
    l.scene.t->world().destroy(l.object("glueLayer"));
    l.scene.t.frames(1);
    l.dragTo("glue", {0.3f, 0.47f}, 1);
    l.scene.t.frames(300);
    EXPECT_TRUE(l.draggable("glue"));
    EXPECT_TRUE(l.playing("watr")) << "still leaking";
    const auto& log = l.scene.t->log().lines();
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "Level4Drag: no \"glueLayer\" to spread the glue on"),
        1);
    l.scene.release();
}

TEST(PipeRepair, TheGlueSealsOnThe202ndFrameOverTheJointAndKeepsItsProgressBetweenHolds) {
    PipeLevel l;
    l.bringIn(&game::Level4::GlueCome);
    ASSERT_EQ(l.alpha("glueLayer"), 0.0f);
    const Vec2 joint{0.3f, 0.47f};

    // 100 frames over the joint, then let go: the tube goes back, the glue stays.
    l.dragTo("glue", joint, 1);
    l.scene.t.frames(99);
    EXPECT_TRUE(l.playing("scrub"));
    l.scene.releaseAndGlideHome();
    EXPECT_NEAR(l.alpha("glueLayer"), 0.5f, 1e-4f);
    EXPECT_FALSE(l.playing("scrub"));
    EXPECT_FLOAT_EQ(l.at("glue").x, 2.4f);
    EXPECT_EQ(l.alpha("Arrow1"), 1.0f);

    // Frames 101 to 201 bring the layer to 1; the seal comes with the next frame over the joint.
    l.dragTo("glue", joint, 1);
    l.scene.t.frames(100);
    EXPECT_GE(l.alpha("glueLayer"), 1.0f);
    EXPECT_TRUE(l.draggable("glue"));
    EXPECT_TRUE(l.playing("watr"));
    l.scene.t.frames(1);
    EXPECT_FALSE(l.draggable("glue"));
    EXPECT_EQ(l.object("glue").sprite->sprite, "glue2");
    EXPECT_EQ(l.object("glue").sprite->sortingOrder, 10);
    EXPECT_FALSE(l.playing("watr"));
    EXPECT_FALSE(l.playing("waterDipSound"));
    EXPECT_FALSE(l.playing("scrub"));
    EXPECT_EQ(l.alpha("Arrow1"), 0.0f);
    l.scene.releaseAndGlideHome();
    l.scene.t.seconds(1.4);
    EXPECT_FLOAT_EQ(l.at("glue").x, 7.7f);
}

TEST(PipeRepair, AToolLetGoElsewhereGoesBackAndItsCueShowsAgain) {
    struct Case {
        const char* tool;
        void (game::Level4::*step)();
        float cueAfter;  ///< "Arrow1" after the release: the new pipe never had that cue
    };
    const std::vector<Case> cases = {{"Screw2", &game::Level4::ScrewCome2, 1.0f},
                                     {"glue", &game::Level4::GlueCome, 1.0f},
                                     {"NewPipe", &game::Level4::NewPipeCome, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        PipeLevel l;
        l.bringIn(c.step);
        const engine::Vec3 start = l.object(c.tool).position();
        const int order = l.object(c.tool).sprite->sortingOrder;
        l.dragTo(c.tool, {-3.0f, 2.0f});
        EXPECT_EQ(l.object(c.tool).sprite->sortingOrder, 60);
        EXPECT_EQ(l.alpha("Arrow1"), 0.0f);
        EXPECT_EQ(l.alpha("Arrow"), 1.0f);
        l.scene.releaseAndGlideHome();
        EXPECT_EQ(l.object(c.tool).position(), start);
        EXPECT_EQ(l.object(c.tool).sprite->sortingOrder, order);
        EXPECT_EQ(l.object("Arrow").sprite->color, engine::Color::black(0.0f));
        EXPECT_EQ(l.alpha("Arrow1"), c.cueAfter);
        EXPECT_TRUE(l.draggable(c.tool));
    }
}

}  // namespace

// ---- the whole level through the real game, as a player's walkthrough reaches it ----

TEST(PipeRepair, WalkthroughStopsTheLeakPutsEveryPartInPlaceAndOpensLevelFive) {
    test::Walkthrough w(11, "Level4");
    const test::Walkthrough::Run first = w.play();
    const test::Dump& ready = first.beforeNext;
    for (const char* leak : {"watr", "watr2"})
        EXPECT_FALSE(ready.object(leak)["particles"]["playing"]) << leak;
    EXPECT_FALSE(ready.object("waterDipSound")["audio"]["playing"]);
    EXPECT_GE(ready.object("glueLayer")["sprite"]["color"][3].get<float>(), 1.0f);
    struct PipePart {
        const char* name;
        std::array<float, 2> local;
        float scale;
    };
    for (const PipePart& p :
         {PipePart{"NewPipe", {0.12f, -1.57f}, 1.0f}, PipePart{"Screw1", {0.18f, -0.87f}, 0.2f},
          PipePart{"Screw2", {-0.16f, -0.8f}, 0.2f}}) {
        const auto& o = ready.object(p.name);
        EXPECT_FLOAT_EQ(o["localPosition"][0].get<float>(), p.local[0]) << p.name;
        EXPECT_FLOAT_EQ(o["localPosition"][1].get<float>(), p.local[1]) << p.name;
        EXPECT_FLOAT_EQ(o["scale"][0].get<float>(), p.scale) << p.name;
        EXPECT_FLOAT_EQ(o["scale"][1].get<float>(), p.scale) << p.name;
        for (const auto& b : o["behaviours"])
            EXPECT_NE(b, "Level4Drag") << p.name << " keeps no drag handle";
    }
    EXPECT_FLOAT_EQ(ready.object("pipe")["position"][0].get<float>(), 7.9f);
    EXPECT_FLOAT_EQ(ready.object("Driver")["position"][0].get<float>(), 7.7f);
    EXPECT_FLOAT_EQ(ready.object("glue")["position"][0].get<float>(), 7.7f);
    EXPECT_EQ(ready.object("glue")["sprite"]["sprite"], "glue2");
    // 3.58 would leave the button less than 0.6 inside the edge at the height of its pulse.
    EXPECT_NEAR(ready.object("Next")["position"][0].get<float>(), 3.41664f, 1e-4f);
    EXPECT_FLOAT_EQ(ready.object("Next")["position"][1].get<float>(), 0.72f);
    EXPECT_TRUE(ready.object("Next")["button"]["enabled"]);

    // Stored once with "kuch"; finished again with the level already open, the flag stays and
    // "kuch" is not said again.
    test::expectOpensTheNextLevelOnce(w, first.end, "Level5Lock");
}
