// Eases: exact ends, the textbook curves at sample points, overshoot where it belongs, and the
// name table that data files use.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndDoesNotSnapEarly) {
    ASSERT_EQ(engine::easeTable().size(), 6u);
    for (const auto& row : engine::easeTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.function(0.0f), 0.0f);
        EXPECT_EQ(row.function(1.0f), 1.0f);
        // Within a thousandth of either end the curve has not yet arrived.
        EXPECT_NE(row.function(0.001f), 0.0f);
        EXPECT_NE(row.function(0.999f), 1.0f);
    }
}

TEST(Ease, CurvesFollowTheTextbookFormulas) {
    // Values from the standard formulas (elastic period 0.3, back overshoot 1.70158, bounce
    // 7.5625 / 2.75), worked out independently of this code.
    struct Case {
        Ease ease;
        float t;
        double expected;
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::EaseOutSine, 0.5f, 0.70710678},
        {Ease::EaseOutSine, 0.1f, 0.15643447},
        {Ease::EaseOutElastic, 0.1f, 1.25},
        {Ease::EaseOutElastic, 0.3f, 0.875},
        {Ease::EaseOutElastic, 0.5f, 1.015625},
        {Ease::EaseOutBack, 0.3f, 0.90713226},
        {Ease::EaseOutBack, 0.5f, 1.0876975},
        {Ease::EaseOutBounce, 0.3f, 0.680625},
        {Ease::EaseOutBounce, 0.8f, 0.94},
        {Ease::EaseInBounce, 0.5f, 0.234375},
        {Ease::EaseInBounce, 0.8f, 0.6975},
        // The bounce lands on 1 at each impact and peaks at 0.75, 0.9375, 0.984375 between.
        {Ease::EaseOutBounce, 1.0f / 2.75f, 1.0},
        {Ease::EaseOutBounce, 1.5f / 2.75f, 0.75},
        {Ease::EaseOutBounce, 2.0f / 2.75f, 1.0},
        {Ease::EaseOutBounce, 2.25f / 2.75f, 0.9375},
        {Ease::EaseOutBounce, 2.5f / 2.75f, 1.0},
        {Ease::EaseOutBounce, 2.625f / 2.75f, 0.984375},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::easeName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(engine::easeFunction(c.ease)(c.t), c.expected, 2e-6);
    }
}

TEST(Ease, OnlyElasticAndBackOvershootAndNoneDipsBelowZero) {
    struct Case {
        Ease ease;
        double peak;    // highest value on the way; 1 for the eases that never pass the end
        double peakAt;  // where an overshoot peaks
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 1.0, 0.0},
        {Ease::EaseOutSine, 1.0, 0.0},
        {Ease::EaseOutElastic, 1.37310, 0.1347},
        {Ease::EaseOutBack, 1.10000, 0.5801},
        {Ease::EaseOutBounce, 1.0, 0.0},
        {Ease::EaseInBounce, 1.0, 0.0},
    };
    constexpr int kSamples = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::easeName(c.ease));
        const auto f = engine::easeFunction(c.ease);
        float peak = f(0.0f), lowest = f(0.0f), peakAt = 0.0f;
        for (int i = 1; i <= kSamples; ++i) {
            const float t = static_cast<float>(i) / kSamples;
            const float v = f(t);
            if (v > peak) peak = v, peakAt = t;
            lowest = std::min(lowest, v);
        }
        if (c.peak > 1.0) {
            EXPECT_NEAR(peak, c.peak, 1e-4);
            EXPECT_NEAR(peakAt, c.peakAt, 2e-3);
        } else {
            EXPECT_LE(peak, 1.0f);
        }
        EXPECT_GE(lowest, 0.0f);
    }
}

// Calm motion's eases arrive on the same curve's time without passing the end or coming back.
TEST(Ease, CalmEasesNeverOvershootOrBounce) {
    constexpr int kSamples = 20000;
    for (const auto& row : engine::easeTable()) {
        SCOPED_TRACE(row.name);
        const auto f = engine::easeFunction(engine::calmEase(row.ease));
        float last = f(0.0f);
        EXPECT_EQ(last, 0.0f);
        for (int i = 1; i <= kSamples; ++i) {
            const float v = f(static_cast<float>(i) / kSamples);
            EXPECT_GE(v, last);
            EXPECT_LE(v, 1.0f);
            last = v;
        }
        EXPECT_EQ(last, 1.0f);
    }
}

TEST(Ease, NamesMapBothWaysAndUnknownNamesAreRefused) {
    for (const auto& row : engine::easeTable()) {
        EXPECT_EQ(engine::easeByName(row.name), row.ease);
        EXPECT_EQ(engine::easeName(row.ease), row.name);
        EXPECT_EQ(engine::easeFunction(row.ease), row.function);
    }
    EXPECT_EQ(engine::easeByName("easeOutSine"), Ease::EaseOutSine);
    for (std::string_view bad : {"", "EaseOutSine", "easeoutsine", "easeInSine", "linear "})
        EXPECT_FALSE(engine::easeByName(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
