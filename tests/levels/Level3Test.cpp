// The kitchen-cleaning level in its own scene: when each tool's job counts as done, what its
// completion does (once), the towel, "Next"; and the walkthrough through the real game.

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/particles/ParticleSystem.h"
#include "flow/GameManager.h"
#include "kit/NumberedName.h"
#include "kit/cleaning/CleaningTools.h"
#include "levels/Level3/Level3.h"
#include "levels/Level3/Level3Drag.h"
#include "support/GameRun.h"
#include "support/GameScene.h"
#include "support/Walkthrough.h"

namespace {

using game::numberedName;

// Drives the level without rubbing: the level judges progress by the alpha of the spots' sprites,
// so a test writes those alphas and runs a frame. The steps still have to be finished in order,
// brush, cleaner, second brush, spray, towel, because each completion brings in the next tool.
struct Level3Scene : ::testing::Test {
    test::GameScene scene{10};

    void SetUp() override { scene.t.seconds(0.5); }  // the brush has arrived and has its handle

    game::Level3& level() { return *scene.object("Level3").behaviour<game::Level3>(); }
    // Gives null once an object is gone, which is how the tests see that a finished tool was
    // removed.
    engine::Object* find(const std::string& name) { return scene.t->find(name); }
    float alpha(const std::string& name) { return scene.object(name).sprite->color.a; }
    // Replaces the whole colour with white at this alpha. Values below 0 and above 1 are used as
    // well and must survive unclamped, since some steps are judged right at those limits.
    void setAlpha(const std::string& name, float a) {
        scene.object(name).sprite->color = engine::Color::white(a);
    }
    void setAll(const std::string& prefix, float a) {
        for (int i = 1; i <= 5; ++i) setAlpha(numberedName(prefix, i), a);
    }
    bool playing(const std::string& name) { return scene.object(name).audio->isPlaying(); }
    // Counts the delayed calls still waiting, so that a completion that ran twice would show up as
    // an extra one.
    std::size_t pending() { return scene.t->scheduler().pendingInvokes(); }
    /// Lets the tool of the next step fly in and take its handle.
    void nextToolArrives() { scene.t.seconds(1.0); }
};

TEST_F(Level3Scene, StartsWithTheBrushAndTheLaterSpotsSwitchedOff) {
    EXPECT_NEAR(scene.object("Brush").position().x, 3.5f, 1e-4f);
    EXPECT_NEAR(scene.object("Brush").position().y, 0.43f, 1e-4f);
    EXPECT_NE(scene.object("Brush").behaviour<game::BrushDrag>(), nullptr);
    // Only the first tool's spots can be touched at the start; the others are switched on when
    // their own tool arrives.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(scene.object(numberedName("stain", i)).collider->enabled);
        EXPECT_FALSE(scene.object(numberedName("support", i)).collider->enabled);
        EXPECT_FALSE(scene.object(numberedName("buble", i)).collider->enabled);
    }
    EXPECT_GT(scene.object("Cleaner").position().x, 4.5f) << "the others wait off screen";
}

// Each step finishes only when every listed spot passes; one spot short keeps the tool in play.
TEST_F(Level3Scene, EachToolStaysUntilEverySpotIsDoneAndItsCompletionRunsOnce) {
    struct Step {
        std::string tool;
        std::string spots;
        // The direction differs by tool: stains fade, so 0.48 passes and 0.51 does not, while the
        // other two kinds build up, so 1.02 passes and 0.99 does not.
        float done;
        float shortBy;  ///< one spot at this alpha keeps the tool
        // A pointer to member lets one loop read check1, check2 and check3 in turn.
        bool game::Level3::*flag;
        std::string nextTool;
        std::string sound;
        std::string burst;
    };
    const Step steps[] = {
        {"Brush", "stain", 0.48f, 0.51f, &game::Level3::check1, "Cleaner", "task2", "particle1"},
        {"Cleaner", "support", 1.02f, 0.99f, &game::Level3::check2, "Brush2", "task3", "particle3"},
        {"Brush2", "buble", 1.0f, 0.97f, &game::Level3::check3, "Spray", "task4", "particle4"},
    };
    // The rows depend on each other: each one starts with the tool that the row before it brought
    // in.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tool);
        setAll(s.spots, s.done);
        // Four spots pass and only the third falls short, so a rule that looked at a single other
        // spot or at an average would be caught.
        setAlpha(numberedName(s.spots, 3), s.shortBy);
        scene.t.frames(3);
        EXPECT_NE(find(s.tool), nullptr);
        EXPECT_FALSE(level().*s.flag);
        setAlpha(numberedName(s.spots, 3), s.done);
        // Taken just before the completing frame, so the difference is what the completion
        // scheduled: exactly one call, and still one after three more frames with the alphas
        // unchanged.
        const std::size_t before = pending();
        scene.t.frames(1);
        EXPECT_EQ(find(s.tool), nullptr);
        EXPECT_TRUE(level().*s.flag);
        EXPECT_TRUE(playing("task"));
        EXPECT_TRUE(playing(s.sound));
        EXPECT_TRUE(scene.object(s.burst).particles()->isPlaying());
        EXPECT_EQ(pending(), before + 1);
        scene.t.frames(3);
        EXPECT_EQ(pending(), before + 1) << "the condition still holds, nothing runs again";
        nextToolArrives();
        EXPECT_NEAR(scene.object(s.nextTool).position().x, 3.5f, 1e-4f);
    }
    // The water spray needs all ten sprites at 0 or below: one bubble spot at 0.01 keeps it.
    setAll("stain", -0.2f);
    // Zero itself counts as dry: four bubble spots are still at exactly 0.0 when the spray is
    // taken away below.
    setAll("buble", 0.0f);
    setAlpha("buble4", 0.01f);
    scene.t.frames(3);
    EXPECT_NE(find("Spray"), nullptr);
    setAlpha("buble4", -0.05f);
    scene.t.frames(1);
    EXPECT_EQ(find("Spray"), nullptr);
    EXPECT_TRUE(level().check4);
    EXPECT_TRUE(playing("task1"));
    nextToolArrives();
    EXPECT_NE(scene.object("Towel").behaviour<game::Level3Drag>(), nullptr);
}

TEST_F(Level3Scene, ALaterSpotsToolArrivesWithItsSpotsSwitchedOn) {
    setAll("stain", 0.48f);
    // Writing alphas does not switch colliders off as the brush would, so it is done by hand here.
    // Without it the last loop would pass even if nothing switched the stains on again.
    for (int i = 1; i <= 5; ++i) scene.object(numberedName("stain", i)).collider->enabled = false;
    scene.t.frames(1);
    nextToolArrives();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(scene.object(numberedName("support", i)).collider->enabled) << i;
    // Exactly 1.0 is enough for this step, whereas 0.99 keeps the cleaner in play.
    setAll("support", 1.0f);
    scene.t.frames(1);
    nextToolArrives();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(scene.object(numberedName("buble", i)).collider->enabled) << i;
    setAll("buble", 1.0f);
    scene.t.frames(1);
    nextToolArrives();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(scene.object(numberedName("stain", i)).collider->enabled)
            << "the water must reach the stains the brush switched off";
}

// The tool goes from under the finger; its sound, spray and markers must not stay behind.
TEST_F(Level3Scene, AToolTakenAwayWhileHeldTakesItsSprayAndMarkersWithIt) {
    setAll("stain", 0.48f);
    scene.t.frames(1);
    nextToolArrives();
    // The finger stays down until after the checks, so the cleaner is removed in the middle of a
    // drag.
    scene.drag("Cleaner", {0.0f, 0.0f}, 4);
    EXPECT_TRUE(playing("SpraySound"));
    EXPECT_TRUE(scene.object("soapP").particles()->isPlaying());
    EXPECT_EQ(alpha("Arrow1"), 1.0f);
    setAll("support", 1.0f);
    scene.t.frames(1);
    EXPECT_EQ(find("Cleaner"), nullptr);
    EXPECT_EQ(find("soapP"), nullptr);
    EXPECT_FALSE(playing("SpraySound"));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(alpha(numberedName("Arrow", i)), 0.0f) << i;
    // The tool no longer exists when the finger lifts, and the cursor must be visible again all
    // the same.
    scene.release();
    EXPECT_TRUE(scene.t->app().cursorVisible());
}

// Plays the four earlier steps through so that each test starts with the towel in place and its
// drop at alpha 2.0, enough for several wipes.
struct TowelScene : Level3Scene {
    engine::Object* towel = nullptr;
    void SetUp() override {
        // The base set-up has to come first, because it waits for the brush that the loop then
        // finishes.
        Level3Scene::SetUp();
        for (const char* kind : {"stain", "support", "buble"}) {
            // Each kind gets an alpha that completes its own step; the frame notices it and the
            // wait brings the next tool.
            setAll(kind, kind == std::string("stain") ? 0.48f : 1.0f);
            scene.t.frames(1);
            nextToolArrives();
        }
        // The spray's step needs stains and bubbles at 0 or below, and the loop has left them at
        // 0.48 and 1.0.
        setAll("stain", -0.1f);
        setAll("buble", -0.1f);
        setAlpha("drop1", 2.0f);  // more than 1: the towel has more to do, unseen
        scene.t.frames(1);
        nextToolArrives();
        towel = &scene.object("Towel");
    }
    // Returns how many frames ran before the towel lost its drag behaviour, or the full number if
    // it never did. The finger shifts by 0.05 to either side so that it moves on every frame.
    int wipeFrames(engine::Vec2 at, int frames) {
        int n = 0;
        for (; n < frames && towel->behaviour<game::Level3Drag>() != nullptr; ++n) {
            scene.t.move(at.x + (n % 2 ? 0.05f : -0.05f), at.y);
            scene.t.frames(1);
        }
        return n;
    }
};

TEST_F(TowelScene, WipesInsideTheAreaByAFixedStepAndEndsOnTheFirstDryFrame) {
    scene.drag("Towel", {-1.5f, -0.5f}, 1);  // one drag frame in the area
    EXPECT_NEAR(alpha("drop1"), 2.0f - 0.41f, 1e-5f);
    EXPECT_TRUE(playing("ScrubS"));
    EXPECT_EQ(scene.t->log().lines().back(), "in req");
    EXPECT_EQ(scene.object("Arrow").sprite->color, engine::Color::white(1.0f));
    EXPECT_NEAR(scene.object("Arrow").position().x, -0.88f, 1e-4f);
    // Outside the area: the drops are left alone and the scrubbing stops.
    scene.t.move(2.0f, -0.5f);
    scene.t.frames(2);
    EXPECT_NEAR(alpha("drop1"), 2.0f - 0.41f, 1e-5f);
    EXPECT_FALSE(playing("ScrubS"));
    // 2 - 4 * 0.41 is still above 0, the fifth frame takes it below, the sixth finds it dry.
    EXPECT_EQ(wipeFrames({-1.0f, 0.0f}, 20), 5);
    // The first drag frame had already taken the drop to 1.59. Four of the loop's five frames
    // bring it to 1.18, 0.77, 0.36 and -0.05, and the last one finds it dry and ends the job.
    EXPECT_EQ(towel->behaviour<game::Level3Drag>(), nullptr);
    EXPECT_LE(alpha("drop1"), 0.0f);
    EXPECT_FALSE(playing("ScrubS"));
    EXPECT_EQ(towel->sprite->sortingOrder, 9);
    EXPECT_EQ(scene.object("Arrow").sprite->color, engine::Color::black(0.0f));
    EXPECT_TRUE(playing("task1"));
    // The drag behaviour is already gone here, so letting go must not start the glide home.
    scene.release();
    scene.t.seconds(1.6);
    EXPECT_NEAR(towel->position().x, 9.9f, 1e-4f) << "sent out, not back";
    scene.t.seconds(1.1);
    EXPECT_NEAR(scene.object("Next").position().x, 3.41664f, 1e-4f) << "0.6 inside the edge";
    EXPECT_TRUE(scene.object("Next").tapButton->enabled);
}

TEST_F(TowelScene, TheAreaEndsAtItsEdges) {
    // Two points for each edge, one just inside and one just outside, with the other coordinate at
    // 0 so that a single edge decides. Only four of the eight wipe, 4 * 0.41 = 1.64 in all, so the
    // drop at 2.0 stays wet and the towel stays in play to the last case.
    const struct {
        engine::Vec2 at;
        bool wipes;
    } cases[] = {{{-4.2f, 0.0f}, true},  {{-4.22f, 0.0f}, false}, {{1.13f, 0.0f}, true},
                 {{1.15f, 0.0f}, false}, {{0.0f, -2.31f}, true},  {{0.0f, -2.33f}, false},
                 {{0.0f, 1.18f}, true},  {{0.0f, 1.2f}, false}};
    // Held to the right of the area first, so nothing is wiped before the first case.
    scene.drag("Towel", {3.0f, 0.0f}, 1);
    const engine::Vec2 grab = scene.pointOf("Towel");
    // The area is judged by the towel's position and not by the finger. Subtracting this offset
    // from a case's point gives the finger position that puts the towel exactly there.
    const engine::Vec3 offset = towel->position() - engine::Vec3{grab.x, grab.y, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        const float before = alpha("drop1");
        scene.t.move(c.at.x - offset.x, c.at.y - offset.y);
        scene.t.frames(1);
        EXPECT_EQ(alpha("drop1") < before, c.wipes);
    }
}

TEST_F(TowelScene, LetGoEarlyItGoesBackAndTheDropsKeepWhatWasWiped) {
    const engine::Vec3 start = towel->position();
    // Three frames wipe at most 3 * 0.41 = 1.23, so at least 0.77 is left and the towel cannot be
    // finished when it is let go.
    scene.drag("Towel", {-1.5f, -0.5f}, 3);
    const float wiped = alpha("drop1");
    EXPECT_LT(wiped, 2.0f);
    scene.releaseAndGlideHome();
    EXPECT_EQ(towel->position(), start);
    // Back to the order of a waiting towel; a finished one ends at 9.
    EXPECT_EQ(towel->sprite->sortingOrder, 30);
    EXPECT_FALSE(playing("ScrubS"));
    EXPECT_EQ(scene.object("Arrow").sprite->color, engine::Color::black(0.0f));
    EXPECT_FLOAT_EQ(alpha("drop1"), wiped);
    EXPECT_NE(towel->behaviour<game::Level3Drag>(), nullptr);
}

TEST_F(Level3Scene, NextOpensLevelFourOnceAndGoesBackToTheSelection) {
    auto& gm = game::GameManager::Instance(*scene.t);
    for (int press = 0; press < 2; ++press) {
        // Reset before each press, so the 2 has to be written by that press and cannot be left
        // over from the one before.
        gm.sceneNumber = 0;
        level().clickNext();
        EXPECT_EQ(gm.sceneNumber, 2);
        EXPECT_EQ(scene.t->settings().getInt("Level4Lock"), 1);
    }
    // The log covers both presses, so a count of 1 means the second press added no line.
    int kuch = 0;
    for (const auto& line : scene.t->log().lines()) kuch += line == "kuch";
    EXPECT_EQ(kuch, 1) << "written the first time only";
}

// The walkthrough through the real game, checked through its dumps and the settings file; a
// second run with the same data folder finds the level already open.
TEST(Level3Walkthrough, CleansTheWorktopAndOpensLevelFour) {
    test::Walkthrough w(10, "Level3");
    const test::Walkthrough::Run first = w.play();
    const test::Dump& dump = first.beforeNext;
    // The supports keep their full alpha to the end, because the spray's step only needs the
    // stains and bubbles gone.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(dump.object(numberedName("stain", i))["sprite"]["color"][3].get<float>(), 0.0f);
        EXPECT_LE(dump.object(numberedName("buble", i))["sprite"]["color"][3].get<float>(), 0.0f);
        EXPECT_GE(dump.object(numberedName("support", i))["sprite"]["color"][3].get<float>(), 1.0f);
    }
    EXPECT_LE(dump.object("drop1")["sprite"]["color"][3].get<float>(), 0.0f);
    // These four are removed when their step is done, while the towel is only moved past the right
    // edge and can still be looked up.
    for (const char* tool : {"Brush", "Cleaner", "Brush2", "Spray"}) EXPECT_FALSE(dump.has(tool));
    EXPECT_GT(dump.object("Towel")["position"][0].get<float>(), 4.5f);
    // (3.44, -2.15) would leave the pulsing button less than 0.6 inside the bottom right edge.
    EXPECT_NEAR(dump.object("Next")["position"][0].get<float>(), 3.41664f, 1e-4f);
    EXPECT_NEAR(dump.object("Next")["position"][1].get<float>(), -1.91664f, 1e-4f);
    EXPECT_EQ(dump.object("Next")["button"]["enabled"], true);

    test::expectOpensTheNextLevelOnce(w, first.end, "Level4Lock");
}

}  // namespace
