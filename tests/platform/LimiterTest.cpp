// The limiter on the mix bus: quiet sound untouched to the last bit, loud sound held a decibel
// inside full scale, and the gain coming back smoothly after a loud moment.

#include "platform/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace {

using platform::Limiter;

constexpr int kRate = 44100;

std::vector<float> sine(float peak, float hertz, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(peak * std::sin(2.0f * std::numbers::pi_v<float> * hertz * i / kRate));
    return out;
}

// Noise from a fixed seed, evenly spread over [-peak, peak].
std::vector<float> noise(float peak, int count) {
    std::vector<float> out;
    std::uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        out.push_back(peak * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f));
    }
    return out;
}

std::vector<float> limited(Limiter& limiter, std::vector<float> samples) {
    limiter.process(samples.data(), samples.size());
    return samples;
}

TEST(Limiter, QuietSoundPassesSampleForSample) {
    const float t = Limiter::kThreshold;
    struct Case {
        std::string name;
        std::vector<float> samples;
    };
    const Case cases[] = {
        {"silence", std::vector<float>(512, 0.0f)},
        {"a tone peaking at the threshold", sine(t, 440.0f, 4096)},
        {"noise up to the threshold", noise(t, 4096)},
        {"the threshold itself, both ways", {t, -t, t, -t}},
        {"tiny values", {1e-30f, -1e-30f, 1e-7f, 0.0f}},
    };
    for (const Case& c : cases) {
        Limiter limiter(kRate);
        EXPECT_EQ(limited(limiter, c.samples), c.samples) << c.name;
        EXPECT_EQ(limiter.gain(), 1.0f) << c.name;
    }
}

TEST(Limiter, NothingComesWithinADecibelOfFullScale) {
    const float oneDecibelUnder = std::pow(10.0f, -1.0f / 20.0f);
    ASSERT_LT(Limiter::kCeiling, oneDecibelUnder);
    struct Case {
        std::string name;
        std::vector<float> samples;
    };
    const Case cases[] = {
        {"two tones summed in phase", sine(1.6f, 440.0f, 4096)},
        {"a steady level above full scale", std::vector<float>(2048, 1.6f)},
        {"a square wave at three times full scale", {3.0f, -3.0f, 3.0f, -3.0f, 3.0f, -3.0f}},
        {"a lone spike after quiet", {0.1f, 0.1f, 100.0f, 0.1f, -100.0f}},
        {"just over the threshold", std::vector<float>(64, Limiter::kThreshold + 0.01f)},
    };
    for (const Case& c : cases) {
        Limiter limiter(kRate);
        const std::vector<float> out = limited(limiter, c.samples);
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_LE(std::fabs(out[i]), Limiter::kCeiling) << c.name << ", sample " << i;
            // Turned down, never turned round or up.
            ASSERT_LE(std::fabs(out[i]), std::fabs(c.samples[i])) << c.name << ", sample " << i;
            ASSERT_GE(out[i] * c.samples[i], 0.0f) << c.name << ", sample " << i;
        }
    }
}

// After a loud moment the gain climbs back without steps, and once it is home quiet sound is
// exact again: a limiter that let go at once would throb, one that never let go would dull the
// game for good.
TEST(Limiter, LetsGoSmoothlyAndThenPassesQuietSoundExactly) {
    Limiter limiter(kRate);
    limited(limiter, sine(1.6f, 440.0f, kRate / 4));
    const float held = limiter.gain();
    ASSERT_LT(held, 0.7f);

    const std::vector<float> quiet = sine(0.5f, 440.0f, 3 * kRate);
    float previous = held;
    float afterABreath = 0.0f;
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        float sample = quiet[i];
        limiter.process(&sample, 1);
        const float gain = limiter.gain();
        ASSERT_GE(gain, previous) << "sample " << i;
        ASSERT_LT(gain - previous, 1e-4f) << "sample " << i;
        previous = gain;
        if (i == kRate / 10) afterABreath = gain;
    }
    // Still on its way back a tenth of a second later, home within three seconds.
    EXPECT_LT(afterABreath, 0.9f);
    EXPECT_EQ(limiter.gain(), 1.0f);
    EXPECT_EQ(limited(limiter, quiet), quiet);
}

}  // namespace
