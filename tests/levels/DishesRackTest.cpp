// The dish-rack level in its own scene: one dish at a time, none while a dish inside the rack is
// sliding, a dish let go outside going back, and the walkthrough to "Next".

#include <gtest/gtest.h>

#include "levels/DishesRack/DishesDrag.h"
#include "support/EdgePoints.h"
#include "support/GameScene.h"
#include "support/HeldAt.h"
#include "support/Walkthrough.h"

namespace {

constexpr int kScene = 8;

struct Dish {
    const char* loose;
    const char* inRack;
    test::OpenBox box;  ///< where it drops (world)
    engine::Vec2 drop;  ///< a point of its box
    engine::Vec2 slot;  ///< where the one in the rack ends (relative to its parent)
};
// In turn order; the two upper slots share the upper shelf's box.
constexpr test::OpenBox kUpperShelf{-4.36f, -0.3f, -0.68f, 2.1f};
constexpr Dish kDishes[] = {
    {"dish4", "dish44", kUpperShelf, {-3.4f, 0.97f}, {-3.3f, 0.38f}},
    {"dish3", "dish33", kUpperShelf, {-2.11f, 0.98f}, {-2.12f, 0.37f}},
    {"dish2", "dish22", {-3.9f, -1.92f, -2.3f, -0.34f}, {-3.09f, -1.14f}, {-2.9f, -1.57f}},
    {"dish1", "dish11", {-2.31f, -0.23f, -2.3f, -0.35f}, {-1.5f, -1.13f}, {-1.5f, -1.5f}}};

struct Rack : ::testing::Test {
    test::GameScene s{kScene};
    bool draggable(const char* dish) {
        return s.object(dish).behaviour<game::DishesDrag>() != nullptr;
    }
    bool noneDraggable() {
        for (const Dish& d : kDishes)
            if (draggable(d.loose)) return false;
        return true;
    }
};

TEST_F(Rack, OneDishAtATimeAndNoneWhileADishInTheRackSlides) {
    s.t.seconds(0.6);
    EXPECT_TRUE(noneDraggable()) << "the rack is still coming in";
    s.t.seconds(0.2);
    for (const Dish& d : kDishes) {
        SCOPED_TRACE(d.loose);
        ASSERT_TRUE(draggable(d.loose));
        s.drag(d.loose, d.drop, 3);
        EXPECT_EQ(s.object(d.loose).sprite->color, (engine::Color{0, 0, 0, 0}));
        EXPECT_EQ(s.object(d.inRack).sprite->color, engine::Color::white(1.0f));
        s.release();
        s.t.seconds(1.0);
        EXPECT_TRUE(noneDraggable());
        for (const Dish& other : kDishes) {  // a press on a waiting dish moves nothing
            if (s.object(other.loose).sprite->color.a == 0.0f) continue;
            const engine::Vec3 at = s.object(other.loose).position();
            s.drag(other.loose, other.drop, 3);
            s.release();
            EXPECT_EQ(s.object(other.loose).position(), at) << other.loose;
        }
        s.t.seconds(1.05);
        const engine::Vec3 slid = s.object(d.inRack).localPosition();
        EXPECT_FLOAT_EQ(slid.x, d.slot.x);
        EXPECT_FLOAT_EQ(slid.y, d.slot.y);
    }
    EXPECT_TRUE(s.object("Next").tapButton->enabled);
}

TEST_F(Rack, ADishLetGoJustOutsideItsBoxGoesBackAndPulsesAgain) {
    s.t.seconds(0.8);
    engine::Object& dish = s.object("dish4");
    const engine::Vec3 start = dish.position();
    s.drag("dish4", {-0.25f, 1.0f}, 3);  // the upper shelf's box ends at x -0.3
    EXPECT_EQ(dish.sprite->sortingOrder, 60);
    const float held = dish.localScale().x;
    s.t.frames(6);
    EXPECT_FLOAT_EQ(dish.localScale().x, held) << "the pulse holds while the dish is held";
    s.releaseAndGlideHome();
    EXPECT_EQ(dish.position(), start);
    EXPECT_EQ(dish.sprite->sortingOrder, 6);
    EXPECT_TRUE(draggable("dish4"));
    s.t.frames(6);
    EXPECT_NE(dish.localScale().x, held) << "and goes on once it is let go";
}

// The boxes at their bounds, each dish alone.
TEST(RackBoxes, EachDishLandsOnlyStrictlyInsideItsBox) {
    for (const Dish& d : kDishes) {
        SCOPED_TRACE(d.loose);
        test::expectActsOnlyInside(d.box, [&](engine::Vec2 at) {
            return test::HeldAt<game::DishesDrag>(d.loose, at).landed();
        });
    }
}

TEST(RackWalkthrough, EveryDishSlidesIntoItsSlotAndNextOpensLevelThreeOnce) {
    test::Walkthrough w(kScene, "DishesRack");
    const test::Walkthrough::Run first = w.play();
    const test::Dump& before = first.beforeNext;
    for (const Dish& d : kDishes) {
        const auto& inRack = before.object(d.inRack);
        EXPECT_NEAR(inRack["localPosition"][0].get<float>(), d.slot.x, 1e-5) << d.inRack;
        EXPECT_NEAR(inRack["localPosition"][1].get<float>(), d.slot.y, 1e-5) << d.inRack;
        EXPECT_EQ(inRack["sprite"]["color"][3], 1.0) << d.inRack;
        EXPECT_EQ(before.object(d.loose)["sprite"]["color"][3], 0.0) << d.loose;
    }
    test::expectOpensTheNextLevelOnce(w, first.end, "Level3Lock");
}

}  // namespace
