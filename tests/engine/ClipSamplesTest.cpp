// Clips as the mixer plays them: synthesised in floats and narrowed to 16 bits in the same
// buffer, sample for sample what the sound bank's own 16-bit rendering gives.

#include "engine/audio/ClipSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"

namespace {

TEST(ClipSamples, NarrowedInPlaceToWhatTheBankRendersInSixteenBits) {
    // At 44100 Hz "tick" covers about 1.3 samples and "odd" about 957, neither a whole number, so
    // both renderings must settle fractional lengths alike. "hiss" adds a loop and noise, which
    // has to come out the same in two separate renders.
    const auto bank = engine::SoundBank::parse(R"({"sounds": {
        "tick": {"length": 0.00003, "loop": false, "volume": 1, "voices": [{"wave": "sine", "pitch": 440}]},
        "odd": {"length": 0.0217, "loop": false, "volume": 0.8, "voices": [{"wave": "saw", "pitch": 300}]},
        "hiss": {"length": 0.7, "loop": true, "volume": 0.5, "voices": [{"wave": "noise"}]}}})",
                                               "test.json");
    ASSERT_TRUE(bank) << bank.error();
    for (const char* name : {"tick", "odd", "hiss"}) {
        for (const int rate : {22050, 44100, 48000}) {
            const engine::ClipSamples clip = engine::ClipSamples::render(*bank->find(name), rate);
            const std::vector<std::int16_t> expected = bank->render(name, rate);
            // Stops here on a mismatch, because the comparison below takes its length from the
            // expected samples alone and would read past the end of a shorter clip.
            ASSERT_EQ(clip.size(), expected.size()) << name << " at " << rate;
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), clip.data()))
                << name << " at " << rate;
        }
    }
}

TEST(ClipSamples, NarrowingHoldsToFullScaleAndSilencesWhatIsNotANumber) {
    // With full scale at 32767, 0.5 comes to 16383.5 and is expected as 16384, so plain truncation
    // would fail. The range is symmetric: -3 stops at -32767, not -32768. Infinity becomes silence
    // rather than full scale.
    const std::pair<float, std::int16_t> cases[] = {
        {0.0f, 0},       {0.5f, 16384},
        {-0.5f, -16384}, {1.0f, 32767},
        {1.7f, 32767},   {-3.0f, -32767},
        {NAN, 0},        {std::numeric_limits<float>::infinity(), 0}};
    for (const auto& [sample, narrowed] : cases)
        EXPECT_EQ(engine::ClipSamples::narrow(sample), narrowed) << sample;
}

}  // namespace
