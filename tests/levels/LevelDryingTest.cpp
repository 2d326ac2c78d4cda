// The dish-drying level in its own scene: the door's two taps, the plates' turns and places, and
// the walkthrough to "Next" through the real game.

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "levels/LevelDrying/LevelDryingDrag.h"
#include "support/EdgePoints.h"
#include "support/GameScene.h"
#include "support/HeldAt.h"
#include "support/Walkthrough.h"

namespace {

constexpr int kScene = 5;

struct Place {
    const char* plate;
    engine::Vec3 local;
};
// In the order the plates are taken.
constexpr Place kPlaces[] = {{"Plate4", {-2.25f, -0.12f, 0}},
                             {"Plate3", {-0.004f, -0.14f, 0}},
                             {"Plate2", {-2.17f, -1.3f, 0}},
                             {"Plate1", {0.0518f, -1.3f, 0}}};

struct Drying : ::testing::Test {
    test::GameScene s{kScene};
    engine::Object& door() { return s.object("dryMachineDoor"); }
    bool draggable(const char* plate) {
        return s.object(plate).behaviour<game::LevelDryingDrag>() != nullptr;
    }
    // Grabs the plate and puts it down at `at` in one step: where it enters the machine (or,
    // away from it, where it glides home from).
    void dropAt(const char* plate, engine::Vec2 at) {
        s.drag(plate, at, 1);
        s.releaseAndGlideHome();
    }
    void SetUp() override { s.t.frames(1); }
};

TEST_F(Drying, TheDoorTapsOnlyToOpenAndThenToClose) {
    EXPECT_TRUE(door().tapButton->enabled);
    EXPECT_FLOAT_EQ(s.object("Arrow").position().x, -1.44f);
    s.tap("dryMachineDoor");
    EXPECT_FALSE(door().tapButton->enabled);
    EXPECT_TRUE(s.object("smoke").particles()->isPlaying());
    s.t.seconds(0.25);
    EXPECT_FLOAT_EQ(door().localScale().x, -0.19f);
    EXPECT_FLOAT_EQ(door().localScale().y, 1.0f);
    EXPECT_TRUE(draggable("Plate4")) << "the open door's tween ends in AddDragOnPlates";

    s.tap("dryMachineDoor");  // the plates are not in yet: the door ignores the tap
    s.t.seconds(0.25);
    EXPECT_FLOAT_EQ(door().localScale().x, -0.19f);
    for (const Place& p : kPlaces) {
        EXPECT_FALSE(door().tapButton->enabled) << p.plate;
        dropAt(p.plate, {-1.5f, -0.8f});
    }
    EXPECT_TRUE(door().tapButton->enabled);
    EXPECT_FLOAT_EQ(s.object("Arrow").position().x, -4.1f);

    s.tap("dryMachineDoor");
    EXPECT_FALSE(s.object("smoke").particles()->isPlaying());
    EXPECT_TRUE(s.object("Next").tapButton->enabled);
    s.t.seconds(1.05);
    EXPECT_FLOAT_EQ(door().localScale().x, 1.0f);
    EXPECT_NEAR(s.object("Next").position().x, 3.41664f, 1e-4f) << "4.03, moved 0.6 inside";
    EXPECT_FALSE(door().tapButton->enabled);
    s.tap("dryMachineDoor");  // shut for good
    s.t.seconds(0.25);
    EXPECT_FLOAT_EQ(door().localScale().x, 1.0f);
}

TEST_F(Drying, APlateLandsOnItsOwnPlaceWhereverItEntersTheMachine) {
    s.tap("dryMachineDoor");
    s.t.seconds(0.25);
    // Each plate enters at another corner of the machine's box, or its middle.
    const engine::Vec2 entries[] = {{-3.9f, 0.65f}, {1.0f, -2.2f}, {0.95f, 0.6f}, {-3.9f, -2.2f}};
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        const Place& p = kPlaces[i];
        SCOPED_TRACE(p.plate);
        ASSERT_TRUE(draggable(p.plate));
        if (i + 1 < std::size(kPlaces)) {
            EXPECT_FALSE(draggable(kPlaces[i + 1].plate));
        }
        engine::Object& plate = s.object(p.plate);
        const engine::Vec3 start = plate.position();
        dropAt(p.plate, {1.1f, 0.0f});  // just right of the machine: back it goes
        EXPECT_EQ(plate.position(), start);
        EXPECT_EQ(plate.sprite->sortingOrder, 6);
        EXPECT_TRUE(draggable(p.plate));

        dropAt(p.plate, entries[i]);
        EXPECT_FLOAT_EQ(plate.localPosition().x, p.local.x);
        EXPECT_FLOAT_EQ(plate.localPosition().y, p.local.y);
        EXPECT_FLOAT_EQ(plate.localPosition().z, 0.0f);
        EXPECT_EQ(plate.sprite->sortingOrder, 5);
        EXPECT_FALSE(draggable(p.plate));
        s.t.seconds(0.45);
        EXPECT_FLOAT_EQ(plate.localScale().x, 1.0f) << "the pulse ends at its own size";
        EXPECT_EQ(s.t->tweens().count(plate), 0);
    }
}

// The machine's box at its bounds, each plate alone: one box for all four.
TEST(DryingMachine, EveryPlateLandsOnlyStrictlyInsideTheMachine) {
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.plate);
        test::expectActsOnlyInside({-3.97f, 1.04f, -2.24f, 0.7f}, [&](engine::Vec2 at) {
            return test::HeldAt<game::LevelDryingDrag>(p.plate, at).landed();
        });
    }
}

TEST(DryingWalkthrough, EveryPlateIsInItsPlaceAndNextOpensLevelTwoOnce) {
    test::Walkthrough w(kScene, "LevelDrying");
    const test::Walkthrough::Run first = w.play();
    const test::Dump& before = first.beforeNext;
    for (const Place& p : kPlaces) {
        const auto& plate = before.object(p.plate);
        EXPECT_NEAR(plate["localPosition"][0].get<float>(), p.local.x, 1e-5) << p.plate;
        EXPECT_NEAR(plate["localPosition"][1].get<float>(), p.local.y, 1e-5) << p.plate;
        EXPECT_EQ(plate["sprite"]["sortingOrder"], 5) << p.plate;
    }
    EXPECT_EQ(before.object("dryMachineDoor")["scale"][0], 1.0) << "shut again";

    test::expectOpensTheNextLevelOnce(w, first.end, "Level2Lock");
}

}  // namespace
