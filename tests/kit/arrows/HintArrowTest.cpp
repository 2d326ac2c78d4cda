// The hint arrow: pointing, showing, hiding and its bob.

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "kit/arrows/ArrowEffects.h"
#include "kit/arrows/HintArrow.h"
#include "support/TestEngine.h"

namespace {

struct Arrow : ::testing::Test {
    test::TestEngine t;
    engine::Object* arrow = nullptr;
    void SetUp() override { arrow = &t.object("Arrow", {0, 0, 0}, true, false); }
    float y() const { return arrow->position().y; }
};

TEST_F(Arrow, BobsDownPointTwoAndBackEveryHalfSecond) {
    game::hint::pointDown(*t, 1.0f, 2.0f);
    EXPECT_EQ(arrow->sprite->color, engine::Color::white(1.0f));
    t.frames(1);  // the effect starts and its bob's time begins, so 120 more frames are four legs
    float lowest = y(), highest = y();
    for (int i = 0; i < 120; ++i) {
        t.frames(1);
        lowest = std::min(lowest, y());
        highest = std::max(highest, y());
        EXPECT_FLOAT_EQ(arrow->position().x, 1.0f);
    }
    EXPECT_NEAR(lowest, 1.8f, 1e-4f);
    EXPECT_NEAR(highest, 2.0f, 1e-4f);
    EXPECT_NEAR(y(), 2.0f, 1e-4f);  // four legs of 0.5 s: back at the top
    t.seconds(0.5);
    EXPECT_NEAR(y(), 1.8f, 1e-4f);  // a turning point every half second
}

TEST_F(Arrow, PointingElsewhereJumpsAtOnceAndKeepsOneBob) {
    game::hint::pointDown(*t, -3.0f, 1.0f);
    t.seconds(0.3);
    game::hint::pointDown(*t, 2.0f, -1.0f);
    EXPECT_FLOAT_EQ(arrow->position().x, 2.0f);  // no tween between the two points
    EXPECT_FLOAT_EQ(arrow->position().y, -1.0f);
    t.frames(1);  // the new bob begins
    t.seconds(0.5);
    EXPECT_EQ(t->tweens().count(*arrow), 1);
    EXPECT_EQ(arrow->behaviours().size(), 1u);
    EXPECT_NEAR(y(), -1.2f, 1e-4f);
}

TEST_F(Arrow, PointingShowsAHiddenArrowInWhite) {
    game::hint::hide(*t);  // hidden with black, as most level handles do
    EXPECT_EQ(arrow->sprite->color, engine::Color::black(0.0f));
    game::hint::pointDown(*t, 0.0f, 0.0f);
    EXPECT_EQ(arrow->sprite->color, engine::Color::white(1.0f));
}

TEST_F(Arrow, HidingAndShowingKeepsThePlaceAndTheRunningBob) {
    game::hint::pointDown(*t, 0.0f, 1.0f);
    t.seconds(0.2);
    game::hint::hide(*t);
    t.seconds(0.1);
    const float hiddenY = y();
    game::hint::show(*t);
    EXPECT_EQ(arrow->sprite->color, engine::Color::white(1.0f));
    EXPECT_FLOAT_EQ(y(), hiddenY);
    EXPECT_LT(hiddenY, 1.0f);  // it kept moving while hidden
    EXPECT_EQ(t->tweens().count(*arrow), 1);
}

TEST_F(Arrow, SideArrowsBobToTheRight) {
    auto& left = t.object("Arrowleft", {0, 0, 0}, true, false);
    auto& right = t.object("Arrowright", {0, 0, 0}, true, false);
    game::hint::pointLeft(*t, 1.0f, 0.0f);
    game::hint::pointRight(*t, -1.0f, 0.0f);
    EXPECT_NE(right.behaviour<game::LeftArrowEffect>(), nullptr);
    t.frames(1);  // the bobs begin
    t.seconds(0.5);
    EXPECT_NEAR(left.position().x, 1.2f, 1e-4f);
    EXPECT_NEAR(right.position().x, -0.8f, 1e-4f);
}

TEST_F(Arrow, WithoutAnArrowPointingDoesNothing) {
    t->world().destroy(*arrow);
    t.frames(1);
    game::hint::pointDown(*t, 1.0f, 1.0f);  // ends quietly
    game::hint::show(*t);
    t.frames(1);
    EXPECT_EQ(t->world().size(), 0u);
}

TEST_F(Arrow, ArrowEffectBreathesTheWidthOnly) {
    arrow->addBehaviour<game::ArrowEffect>();
    t.frames(1);  // the effect starts its tween
    t.seconds(0.2);
    EXPECT_NEAR(arrow->localScale().x, 0.98f, 1e-4f);  // speed 0.1 per second: 0.2 s a leg
    EXPECT_FLOAT_EQ(arrow->localScale().y, 1.0f);
    t.seconds(0.2);
    EXPECT_NEAR(arrow->localScale().x, 1.0f, 1e-4f);
}

}  // namespace
