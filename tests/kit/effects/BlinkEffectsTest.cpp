// The blinking decorations: the steady blink keeps the scene's alpha for its first 0.2 s, the
// flicker alternates spells of up to a second.

#include <gtest/gtest.h>

#include "kit/effects/BlinkEffects.h"
#include "support/TestEngine.h"

namespace {

float alphaOf(const engine::Object& o) {
    return o.sprite->color.a;
}

TEST(BlinkEffects, ReadyKeepsTheSceneAlphaForAFifthOfASecondThenBlinksEveryFifth) {
    test::TestEngine t;
    auto& star = t.object("Star");
    star.sprite->color = engine::Color::white(0.6f);
    star.addBehaviour<game::ReadyEffect>();
    // (seconds since the start, expected alpha), sampled inside each phase.
    const std::vector<std::pair<double, float>> timeline = {
        {0.10, 0.6f}, {0.19, 0.6f}, {0.30, 1.0f}, {0.50, 0.0f}, {0.70, 1.0f}, {0.90, 0.0f}};
    // A frame of zero length starts the behaviour without using up any time, so the sample times
    // count from exactly 0.
    t->frame(0.0f);  // the start
    for (const auto& [seconds, alpha] : timeline) {
        // A step of 1/128 is exact in binary, so the summed time does not drift. Apart from 0.19,
        // which sits just before the first change at 0.2, the samples lie in the middle of their
        // phases.
        t.until(seconds, 1.0f / 128.0f);
        EXPECT_EQ(alphaOf(star), alpha) << "at " << seconds << " s";
    }
}

TEST(BlinkEffects, FlickerStartsOffAndAlternatesSpellsOfUpToASecond) {
    test::TestEngine t;
    auto& star = t.object("Star");
    auto& blink = star.addBehaviour<game::BlinkEffect>();
    t.frames(1);
    EXPECT_EQ(alphaOf(star), 0.0f);
    EXPECT_GE(blink.time, 0.0f);
    EXPECT_LT(blink.time, 1.0f);
    int switches = 0;
    double since = 0.0, longest = 0.0;
    float last = alphaOf(star);
    for (int frame = 0; frame < 60 * 20; ++frame) {
        t.frames(1);
        since += test::TestEngine::kDt;
        const float now = alphaOf(star);
        EXPECT_TRUE(now == 0.0f || now == 1.0f);
        if (now != last) {
            ++switches;
            // Only spells closed by a switch are measured; the one still running at the end is
            // left out.
            longest = std::max(longest, since);
            since = 0.0;
            last = now;
        }
    }
    EXPECT_GT(switches, 20) << "random spells average half a second";
    // Switches are seen only at frame boundaries, so a spell of nearly a second can measure
    // slightly longer, and two frames are allowed for that.
    EXPECT_LE(longest, 1.0 + 2 * test::TestEngine::kDt);
}

TEST(BlinkEffects, StopWhenTheirBehaviourIsDisabled) {
    test::TestEngine t;
    auto& star = t.object("Star");
    auto& ready = star.addBehaviour<game::ReadyEffect>();
    t.seconds(0.3);
    ready.setEnabled(false);
    const float held = alphaOf(star);
    // At 0.3 s the star is lit, and a blink still running would be dark at 1.3 s, so an unchanged
    // alpha really shows that it stopped.
    t.seconds(1.0);
    EXPECT_EQ(alphaOf(star), held);
}

}  // namespace
