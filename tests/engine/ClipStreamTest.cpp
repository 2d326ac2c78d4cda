// A long clip streamed in pieces as it plays is, sample for sample, the clip rendered whole:
// the game's music, and clips that reach the corners of streaming (an echo going round a loop
// several times, notes and filters ringing over the seam, bubbles, a one-shot's fades).

#include "engine/audio/ClipStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ClipSamples.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/StreamPlan.h"

namespace {

constexpr const char* kClips = R"({"sounds": {
  "chime": {"length": 14, "loop": true, "volume": 0.6, "tempo": 90,
    "echo": {"delay": 0.5, "feedback": 0.6, "mix": 0.4},
    "voices": [{"wave": "sine", "notes": "C5+E5+G5:2 r:1 A4:1 F5+A5:3 r:1", "repeat": 2,
                "start": 3.3, "envelope": {"attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 0.3},
                "tremolo": {"rate": 2, "depth": 0.4},
                "filter": {"type": "highpass", "cutoff": 300, "q": 3, "wobble": {"rate": 0.4, "depth": 0.5}}},
               {"wave": "bubbles", "gain": 0.3,
                "bubbles": {"rate": 8, "minPitch": 300, "maxPitch": 900, "rise": 7, "life": 0.3}}]},
  "hum": {"length": 12, "loop": true, "volume": 0.5, "tempo": 120,
    "voices": [{"wave": "saw", "notes": "C3:2 G2:2", "repeat": 6, "detune": 7,
                "filter": {"type": "lowpass", "cutoff": 800}}]},
  "fizz": {"length": 12, "loop": false, "volume": 0.8,
    "echo": {"delay": 0.3, "feedback": 0.5, "mix": 0.3},
    "voices": [{"wave": "bubbles", "gain": 0.6, "tremolo": {"rate": 3, "depth": 0.5},
                "bubbles": {"rate": 30, "minPitch": 500, "maxPitch": 1500, "life": 0.05},
                "filter": {"type": "bandpass", "cutoff": 1800, "q": 2}},
               {"wave": "square", "pitch": 330, "sweep": 5, "detune": 8,
                "vibrato": {"rate": 4, "depth": 0.3}}]},
  "drone": {"length": 12, "loop": true, "volume": 0.5,
    "voices": [{"wave": "noise", "filter": {"type": "bandpass", "cutoff": 2000}}]},
  "blip": {"length": 2, "loop": true, "volume": 0.5,
    "voices": [{"wave": "sine", "pitch": 440, "duration": 0.5, "filter": {"type": "lowpass", "cutoff": 900}}]}
}})";

engine::SoundBank bankOf(const char* json, const char* name) {
    auto bank = engine::SoundBank::parse(json, name);
    EXPECT_TRUE(bank) << bank.error();
    return bank ? std::move(*bank) : engine::SoundBank{};
}

engine::SoundBank gameBank() {
    auto bank = engine::SoundBank::load(SK_SOURCE_DIR "/data/sounds.json");
    EXPECT_TRUE(bank) << bank.error();
    return bank ? std::move(*bank) : engine::SoundBank{};
}

std::shared_ptr<const engine::StreamPlan> planOf(const engine::ClipInfo& clip, int rate) {
    engine::StreamPlan::Builder builder(clip, rate);
    while (!builder.step(3000)) {
    }
    return builder.take();
}

// Reads `count` samples from the stream in pieces of awkward, changing sizes, as a mixer whose
// buffers do not line up with the stream's chunks would.
std::vector<std::int16_t> readAll(engine::ClipStream& stream, std::size_t count) {
    std::vector<std::int16_t> out(count);
    std::size_t at = 0;
    for (std::size_t piece = 1; at < count; piece = piece * 7 % 2053 + 1) {
        const std::size_t n = std::min(piece, count - at);
        stream.read(std::span<std::int16_t>(out.data() + at, n));
        at += n;
    }
    return out;
}

// Where the streamed samples first differ from the whole clip played round after round; -1
// when they never do.
std::int64_t firstDifference(const std::vector<std::int16_t>& streamed,
                             const engine::ClipSamples& whole) {
    for (std::size_t k = 0; k < streamed.size(); ++k)
        if (streamed[k] != whole.data()[k % whole.size()]) return static_cast<std::int64_t>(k);
    return -1;
}

TEST(ClipStream, TheStreamedMusicIsTheWholeRenderSampleForSample) {
    const engine::SoundBank bank = gameBank();
    const engine::ClipInfo* music = bank.find("BgS");
    ASSERT_NE(music, nullptr);
    constexpr int kRate = 44100;
    ASSERT_TRUE(engine::StreamPlan::suits(*music, kRate));
    const engine::ClipSamples whole = engine::ClipSamples::render(*music, kRate);
    engine::ClipStream stream(planOf(*music, kRate));
    ASSERT_EQ(stream.frames(), whole.size());
    // One round and the seam into the next.
    const std::vector<std::int16_t> streamed = readAll(stream, whole.size() + 3 * 4096);
    EXPECT_EQ(firstDifference(streamed, whole), -1);
}

TEST(ClipStream, LoopsAndOneShotsStreamAsTheyRenderWholeRoundAfterRound) {
    const engine::SoundBank bank = bankOf(kClips, "clips.json");
    struct Case {
        const char* clip;
        const char* what;
    };
    const Case cases[] = {
        {"chime", "an echo going round the loop four times, chords and filters over the seam"},
        {"hum", "a loop without an echo whose last note rings over the seam"},
        {"fizz", "a one-shot with an echo, bubbles, a glide and its fades, played again"},
    };
    for (const Case& c : cases) {
        for (const int rate : {22050, 48000}) {
            const engine::ClipInfo& clip = *bank.find(c.clip);
            ASSERT_TRUE(engine::StreamPlan::suits(clip, rate)) << c.what;
            const engine::ClipSamples whole = engine::ClipSamples::render(clip, rate);
            engine::ClipStream stream(planOf(clip, rate));
            const std::vector<std::int16_t> streamed = readAll(stream, 2 * whole.size() + 999);
            EXPECT_EQ(firstDifference(streamed, whole), -1) << c.what << " at " << rate;
        }
    }
}

TEST(ClipStream, ALoopWhoseSoundsCouldOutlastARoundDoesNotStream) {
    const engine::SoundBank bank = bankOf(kClips, "clips.json");
    // Noise through the whole loop, and a filter allowed to ring on for longer than the loop.
    EXPECT_FALSE(engine::StreamPlan::suits(*bank.find("drone"), 44100));
    EXPECT_FALSE(engine::StreamPlan::suits(*bank.find("blip"), 44100));
    EXPECT_TRUE(engine::StreamPlan::suits(*bank.find("fizz"), 44100));
}

}  // namespace
