// The arithmetic of the mix: voices at their volume under the master level, one-shots ending,
// loops wrapping, loud sums turned down into range, and a long clip streamed as it plays
// sounding exactly as the same clip held whole.

#include "platform/MixBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/ClipSamples.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/StreamPlan.h"

namespace {

using ::testing::FloatNear;
using ::testing::Pointwise;

// Within one step of 16-bit sound.
const auto kNear = FloatNear(1.0f / 32767.0f);

std::vector<std::int16_t> clipOf(std::vector<float> samples) {
    std::vector<std::int16_t> out;
    for (const float s : samples) out.push_back(engine::ClipSamples::narrow(s));
    return out;
}

std::vector<float> mixOf(platform::MixBus& bus, std::size_t count) {
    std::vector<float> out(count, 99.0f);  // every sample must be written
    bus.mix(out.data(), count);
    return out;
}

TEST(MixBus, VoicesSumAtTheirVolumeUnderTheMaster) {
    const std::vector<std::int16_t> low = clipOf(std::vector<float>(8, 0.5f));
    const std::vector<std::int16_t> high = clipOf(std::vector<float>(8, 0.8f));
    platform::MixBus bus(3, 44100);
    bus.voice(0) = {low.data(), low.size(), 0, 1.0f, true, true};
    bus.voice(2) = {high.data(), high.size(), 0, 0.25f, true, true};
    EXPECT_THAT(mixOf(bus, 2), Pointwise(kNear, std::vector<float>{0.7f, 0.7f}));

    bus.setMaster(0.0f);  // muted: silence, but the voices go on
    EXPECT_THAT(mixOf(bus, 2), Pointwise(kNear, std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(bus.voice(0).position, 4u);
    bus.setMaster(1.0f);
    bus.voice(2).active = false;
    EXPECT_THAT(mixOf(bus, 1), Pointwise(kNear, std::vector<float>{0.5f}));
}

TEST(MixBus, OneShotsEndAndLoopsWrapWithinABuffer) {
    const std::vector<std::int16_t> clip = clipOf({0.1f, 0.2f, 0.3f});
    struct Case {
        bool loop;
        std::vector<float> out;
        bool activeAfter;
        std::size_t positionAfter;
    };
    const Case cases[] = {{false, {0.1f, 0.2f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f}, false, 3},
                          {true, {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}, true, 1}};
    for (const Case& c : cases) {
        platform::MixBus bus(1, 44100);
        bus.voice(0) = {clip.data(), clip.size(), 0, 1.0f, c.loop, true};
        EXPECT_THAT(mixOf(bus, 7), Pointwise(kNear, c.out)) << "loop " << c.loop;
        EXPECT_EQ(bus.voice(0).active, c.activeAfter);
        EXPECT_EQ(bus.voice(0).position, c.positionAfter);
    }
}

// Two chimes landing together: the sum is turned down into range as a whole, keeping its shape,
// rather than squared off at full scale.
TEST(MixBus, LoudSumsAreTurnedDownIntoRangeNotSquaredOff) {
    std::vector<float> tone;
    for (int i = 0; i < 4410; ++i) tone.push_back(0.8f * std::sin(2.0f * 3.14159265f * i / 100.0f));
    const std::vector<std::int16_t> clip = clipOf(tone);
    platform::MixBus bus(2, 44100);
    bus.voice(0) = {clip.data(), clip.size(), 0, 1.0f, false, true};
    bus.voice(1) = {clip.data(), clip.size(), 0, 1.0f, false, true};
    const std::vector<float> out = mixOf(bus, clip.size());
    float lowest = 2.0f, highest = 0.0f;  // of the gain the sum was given, past its first wave
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_LE(std::fabs(out[i]), 1.0f) << "sample " << i;
        const float sum = 2.0f * static_cast<float>(clip[i]) / 32767.0f;
        if (i < 100 || std::fabs(sum) < 0.5f) continue;
        lowest = std::min(lowest, out[i] / sum);
        highest = std::max(highest, out[i] / sum);
    }
    EXPECT_LT(highest, 0.7f);            // the peaks of 1.6 come down to full scale ...
    EXPECT_LT(highest - lowest, 0.02f);  // ... and so does all the rest, by the same gain
}

// The game's own mix, rendered offline as the device would hear it: the music, and a chore done
// a second in (its sound and "task", as a landing plays them). The whole stays a decibel under
// full scale, the music gives way by about 6 dB while the success sounds and is back within a
// second and a half of its end.
TEST(MixBus, ASuccessOverTheMusicStaysUnderADecibelAndTheMusicGivesWayThenComesBack) {
    constexpr int kRate = 22050;
    const auto bank = engine::SoundBank::load(SK_SOURCE_DIR "/data/sounds.json");
    ASSERT_TRUE(bank) << bank.error();
    const engine::ClipInfo& music = *bank->find("BgS");
    const engine::ClipSamples tune = engine::ClipSamples::render(music, kRate);
    struct Success {
        const char* first;
        const char* second;
    };
    for (const Success& s : {Success{"task2", "task"}, Success{"cheer", "task4"}}) {
        SCOPED_TRACE(s.first);
        const engine::ClipInfo& a = *bank->find(s.first);
        const engine::ClipInfo& b = *bank->find(s.second);
        const engine::ClipSamples first = engine::ClipSamples::render(a, kRate);
        const engine::ClipSamples second = engine::ClipSamples::render(b, kRate);
        const std::size_t start = kRate;  // a second in
        const std::size_t ends = start + std::max(first.size(), second.size());
        const std::size_t total = ends + 2 * kRate;
        // The same mix three ways: all of it, the music alone, the success alone.
        const auto render = [&](bool withMusic, bool withSuccess) {
            platform::MixBus bus(3, kRate);
            if (withMusic)
                bus.voice(0) = {tune.data(), tune.size(), 0, 1.0f, true, true, nullptr, music.role};
            std::vector<float> out(total, 0.0f);
            bus.mix(out.data(), start);
            if (withSuccess) {
                bus.voice(1) = {first.data(), first.size(), 0, 1.0f, false, true, nullptr, a.role};
                bus.voice(2) = {second.data(), second.size(), 0,       1.0f,
                                false,         true,          nullptr, b.role};
            }
            for (std::size_t at = start; at < total; at += 1024)
                bus.mix(out.data() + at, std::min<std::size_t>(1024, total - at));
            return out;
        };
        const std::vector<float> all = render(true, true);
        const std::vector<float> alone = render(true, false);
        const std::vector<float> success = render(false, true);
        const float oneDecibelUnder = std::pow(10.0f, -1.0f / 20.0f);
        for (std::size_t i = 0; i < all.size(); ++i)
            ASSERT_LT(std::fabs(all[i]), oneDecibelUnder) << "sample " << i;
        // What is heard of the music: the mix less the success, against the music alone.
        const auto decibels = [&](std::size_t from, std::size_t to) {
            double heard = 0.0, plain = 0.0;
            for (std::size_t i = from; i < to; ++i) {
                const double m = all[i] - success[i];
                heard += m * m;
                plain += double{alone[i]} * alone[i];
            }
            return 10.0 * std::log10(heard / plain);
        };
        EXPECT_NEAR(decibels(kRate / 4, start), 0.0, 0.01) << "untouched before";
        EXPECT_NEAR(decibels(start + kRate / 5, ends - kRate / 10), -6.0, 1.5) << "under it";
        EXPECT_NEAR(decibels(ends + 3 * kRate / 2, total), 0.0, 0.2) << "back within 1.5 s";
    }
}

TEST(MixBus, AStreamedVoiceSoundsExactlyAsItsClipHeldWhole) {
    const auto bank = engine::SoundBank::parse(R"({"sounds": {
        "tune": {"length": 9, "loop": true, "volume": 0.7, "tempo": 120,
                 "echo": {"delay": 0.25, "feedback": 0.3, "mix": 0.2},
                 "voices": [{"wave": "triangle", "notes": "C4:1 E4+G4:1 r:1 A4:1", "repeat": 4,
                             "filter": {"type": "lowpass", "cutoff": 1200}}]}}})",
                                               "test.json");
    ASSERT_TRUE(bank) << bank.error();
    constexpr int kRate = 11025;
    const engine::ClipInfo& clip = *bank->find("tune");
    const engine::ClipSamples whole = engine::ClipSamples::render(clip, kRate);
    engine::StreamPlan::Builder builder(clip, kRate);
    while (!builder.step(1 << 20)) {
    }
    const auto plan = builder.take();
    for (const bool loop : {true, false}) {
        engine::ClipStream stream(plan);
        platform::MixBus held(1, kRate), streamed(1, kRate);
        held.voice(0) = {whole.data(), whole.size(), 0, 0.6f, loop, true};
        streamed.voice(0) = {nullptr, stream.frames(), 0, 0.6f, loop, true, &stream};
        // Device buffers that do not line up with the stream's pieces, past the loop's seam.
        for (std::size_t done = 0; done < whole.size() + 5000; done += 1500) {
            ASSERT_EQ(mixOf(streamed, 1500), mixOf(held, 1500))
                << "loop " << loop << " at " << done;
            ASSERT_EQ(streamed.voice(0).active, held.voice(0).active);
        }
        EXPECT_EQ(streamed.voice(0).active, loop);
    }
}

}  // namespace
