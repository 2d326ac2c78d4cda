// The one-off slide: nothing by itself; started, it waits half a second, turns about its axis,
// reports the turn done and removes itself.

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "kit/effects/SlideEffect.h"
#include "support/TestEngine.h"

namespace {

TEST(SlideEffect, AttachedAloneItDoesNothing) {
    test::TestEngine t;
    auto& card = t.object("Card");
    card.addBehaviour<game::SlideEffect>(90.0f, 1.0f, 0.0f, "z");
    t.seconds(3.0);
    EXPECT_EQ(card.localRotation(), (engine::Vec3{}));
    EXPECT_EQ(t->tweens().count(card), 0);
    EXPECT_TRUE(game::SlideEffect::isSlideEffectDone(*t));
}

TEST(SlideEffect, TurnsAboutItsAxisThenReportsAndRemovesItself) {
    test::TestEngine t;
    auto& card = t.object("Card");
    auto& slide = card.addBehaviour<game::SlideEffect>();
    t.frames(1);
    const double start = t->time().now();
    slide.startRoutine(slide.slideEffect(-40.0f, 1.0f, 0.0f, "y"));
    EXPECT_FALSE(game::SlideEffect::isSlideEffectDone(*t));
    t.until(start + 0.48);
    EXPECT_EQ(card.localRotation().y, 0.0f);
    t.until(start + 1.0);  // half way through the turn
    EXPECT_NEAR(card.localRotation().y, -20.0f, 1.0f);
    EXPECT_EQ(card.localRotation().z, 0.0f);
    t.until(start + 1.55);
    EXPECT_FLOAT_EQ(card.localRotation().y, -40.0f);
    EXPECT_TRUE(game::SlideEffect::isSlideEffectDone(*t));
    EXPECT_EQ(card.behaviour<game::SlideEffect>(), nullptr);
}

}  // namespace
