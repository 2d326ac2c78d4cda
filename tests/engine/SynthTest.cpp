// The synthesiser's pieces (oscillator, envelope, filter, note lists) and the rendering rules
// that make clips loop cleanly and sound the same on every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Melody.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

// Tests the oscillator, envelope, filter and note lists alone, then whole clips through
// Synth::render. Clips are put together from voices made by tone() or notes() and wrapped by
// clipOf(), which fixes tempo, volume and seed. The loop tests share one yardstick: the step from
// the last sample to the first may exceed the largest step near the seam by at most 1%. Time
// windows are written as integer fractions of this rate, so changing it moves them all together.
constexpr int kRate = 44100;

// Over one second this is the frequency in Hz, give or take one: a signal that begins at zero has
// no earlier sample to rise from, so 441 cycles can count as 440.
int risingZeroCrossings(const std::vector<float>& s) {
    int count = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        // Strict on the left and inclusive on the right, so a crossing that lands on zero counts
        // once: -0.1, 0.0, 0.1 gives one.
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++count;
    }
    return count;
}

float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    // The range is half open and clamped to the buffer, so the default `to` means the end; an
    // empty range gives 0.
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// The largest step between neighbours within `window` samples of the loop's seam, the seam
// itself left out: what "a normal step here" means for the signal at that point.
float largestStepNearSeam(const std::vector<float>& s, std::size_t window) {
    float step = 0.0f;
    // Starting at 1 compares samples 0 and 1 at the front and the last two at the back, never last
    // with first. The buffer must hold at least `window` samples, or the unsigned index wraps.
    for (std::size_t i = 1; i < window; ++i) {
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
        step = std::max(step, std::fabs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    return step;
}

float seamStep(const std::vector<float>& s) {
    // When a loop repeats, the front sample is played straight after the back one, so this is the
    // jump a listener would hear as a click. The buffer must not be empty.
    return std::fabs(s.front() - s.back());
}

// --- Oscillator -------------------------------------------------------------------------------

TEST(Oscillator, TableSineMatchesTheLibrarySineEverywhere) {
    Random random(7);
    for (int i = 0; i < 20000; ++i) {
        // Phase is in cycles, not radians. The range covers negative values and several whole
        // turns, so wrapping into the table is tested too.
        const double phase = random.range(-3.0f, 3.0f);
        ASSERT_NEAR(Oscillator::sine(phase), std::sin(2.0 * std::numbers::pi * phase), 2e-6)
            << "phase " << phase;
    }
}

TEST(Oscillator, EveryWaveformHasItsPitchFullSwingAndNoOffset) {
    const struct {
        Waveform wave;
        const char* name;
    } cases[] = {{Waveform::Sine, "sine"},
                 {Waveform::Triangle, "triangle"},
                 {Waveform::Square, "square"},
                 {Waveform::Saw, "saw"}};
    for (const auto& c : cases) {
        Oscillator osc(c.wave);
        std::vector<float> s(kRate);
        // The argument is cycles per sample: 441 / 44100 = 0.01, or 100 samples a cycle. The
        // buffer therefore holds 441 whole cycles, and no partial cycle can shift the mean.
        for (float& x : s) x = osc.next(441.0 / kRate);
        double mean = 0.0;
        for (float x : s) mean += x;
        mean /= s.size();
        EXPECT_NEAR(risingZeroCrossings(s), 441, 1) << c.name;
        EXPECT_GT(peakOf(s), 0.95f) << c.name;
        EXPECT_LE(peakOf(s), 1.0f) << c.name;
        EXPECT_NEAR(mean, 0.0, 0.01) << c.name;
        EXPECT_EQ(s[0], 0.0f) << c.name << " starts at zero";
        EXPECT_GT(s[1], 0.0f) << c.name << " starts on its way up";
    }
}

TEST(Oscillator, SquareAndSawEdgesAreRoundedOffNotRaw) {
    // A raw edge jumps the whole swing in one sample; the rounded edge takes two.
    for (const Waveform wave : {Waveform::Square, Waveform::Saw}) {
        Oscillator osc(wave);
        float largest = 0.0f;
        // About 44.09 samples a cycle, not a whole number, so successive edges fall at different
        // points between two samples.
        float previous = osc.next(1000.3 / kRate);
        for (int i = 0; i < kRate / 10; ++i) {
            const float x = osc.next(1000.3 / kRate);
            largest = std::max(largest, std::fabs(x - previous));
            previous = x;
        }
        // A raw edge from -1 to 1 would step by 2. The lower limit below makes sure the rounding
        // has not flattened the edge into a slope; the saw's ordinary slope is only about 0.045 a
        // sample.
        EXPECT_LT(largest, 1.6f);
        EXPECT_GT(largest, 0.5f);
    }
}

// --- Envelope ---------------------------------------------------------------------------------

TEST(Envelope, FollowsAttackDecaySustainAndRelease) {
    // The attack ends at 0.01 s and the decay at 0.11 s. Release scales the level at the gate by
    // the square of the time left: 0.1 s into 0.2 s gives 0.5 x 0.5 x 0.5 = 0.125.
    const Envelope env{0.01f, 0.1f, 0.5f, 0.2f};
    const struct {
        float t, gate, level;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},
        {0.005f, 1.0f, 0.5f},
        {0.01f, 1.0f, 1.0f},
        {0.11f, 1.0f, 0.5f},
        {0.6f, 1.0f, 0.5f},
        {1.1f, 1.0f, 0.125f},  // halfway: squared
        {1.2f, 1.0f, 0.0f},
        {5.0f, 1.0f, 0.0f},
        // Released halfway up its attack: a quarter of that half level halfway down.
        {0.105f, 0.005f, 0.125f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(env.level(c.t, c.gate), c.level, 1e-4) << "t " << c.t << " gate " << c.gate;
    }
}

TEST(Envelope, NeverJumpsWhereverTheNoteIsReleased) {
    const Envelope env{0.02f, 0.15f, 0.3f, 0.1f};
    // Releases during the attack (0.001, 0.01), at its end (0.02), during the decay (0.05), at its
    // end (0.17) and in the sustain (0.5).
    for (const float gate : {0.001f, 0.01f, 0.02f, 0.05f, 0.17f, 0.5f}) {
        float previous = 0.0f;
        float largest = 0.0f;
        // Runs ten samples past the envelope's length so that the last level read must be silence.
        for (int i = 0; i <= static_cast<int>(env.length(gate) * kRate) + 10; ++i) {
            const float level = env.level(static_cast<float>(i) / kRate, gate);
            largest = std::max(largest, std::fabs(level - previous));
            previous = level;
        }
        // Twice the attack's own slope of 1 / 882 a sample. The squared release from full level is
        // gentler: it starts at 20 per second against the attack's 50.
        EXPECT_LT(largest, 2.0f / (0.02f * kRate)) << "gate " << gate;
        EXPECT_EQ(previous, 0.0f) << "silent after its length, gate " << gate;
    }
}

TEST(Envelope, InstantEdgesAreSoftenedAndSilentTailsAreNotCounted) {
    // Unsoftened, this envelope would already read 1 one sample in, and 0 one sample after the
    // release.
    const Envelope hard{0.0f, 0.0f, 1.0f, 0.0f};
    EXPECT_LT(hard.level(1.0f / kRate, 1.0f), 0.1f) << "a zero attack still ramps";
    EXPECT_GT(hard.level(1.0f + 1.0f / kRate, 1.0f), 0.5f) << "a zero release still ramps";
    // With no sustain, a note held for 1 s is silent after attack and decay, 0.01 + 0.2 = 0.21 s.
    // Released at 0.1 s it is still decaying, so the release counts: 0.1 + 0.5 = 0.6 s.
    const Envelope pluck{0.01f, 0.2f, 0.0f, 0.5f};
    EXPECT_FLOAT_EQ(pluck.length(1.0f), 0.21f);
    EXPECT_FLOAT_EQ(pluck.length(0.1f), 0.6f);
}

// --- Filter -----------------------------------------------------------------------------------

float steadyGain(FilterType type, float cutoff, float q, float toneHz) {
    // The input is a sine of peak 1, so the output's peak is the gain itself.
    AudioFilter filter;
    filter.setup(type, cutoff, q, kRate);
    float peak = 0.0f;
    for (int i = 0; i < kRate / 2; ++i) {
        const float y = filter.process(Oscillator::sine(toneHz * i / kRate));
        // The first quarter second is left out because the filter's start-up transient could peak
        // above its steady level.
        if (i > kRate / 4) peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

TEST(AudioFilter, PassesAndStopsTheRightFrequencies) {
    const struct {
        FilterType type;
        float cutoff, q, tone, minGain, maxGain;
    } cases[] = {
        {FilterType::Lowpass, 1000, 0.707f, 100, 0.97f, 1.01f},
        {FilterType::Lowpass, 1000, 0.707f, 1000, 0.68f, 0.73f},  // -3 dB at the cutoff
        {FilterType::Lowpass, 1000, 0.707f, 8000, 0.0f, 0.02f},
        {FilterType::Highpass, 1000, 0.707f, 100, 0.0f, 0.02f},
        {FilterType::Highpass, 1000, 0.707f, 8000, 0.97f, 1.01f},
        {FilterType::Bandpass, 2000, 2.0f, 2000, 0.97f, 1.01f},
        {FilterType::Bandpass, 2000, 2.0f, 300, 0.0f, 0.1f},
        {FilterType::Bandpass, 2000, 2.0f, 12000, 0.0f, 0.12f},
    };
    // The stopband limits fit a slope of 12 dB per octave: 8000 Hz is three octaves above 1000 Hz,
    // which leaves about 1/64 = 0.016, under the 0.02 allowed.
    for (const auto& c : cases) {
        const float gain = steadyGain(c.type, c.cutoff, c.q, c.tone);
        EXPECT_GE(gain, c.minGain) << static_cast<int>(c.type) << " at " << c.tone << " Hz";
        EXPECT_LE(gain, c.maxGain) << static_cast<int>(c.type) << " at " << c.tone << " Hz";
    }
}

TEST(AudioFilter, StaysBoundedWhileItsCutoffJumpsAround) {
    Random random(3);
    AudioFilter filter;
    float peak = 0.0f;
    for (int i = 0; i < kRate; ++i) {
        // Set up anew for every sample, with cutoffs up to 30000 Hz, which is above half the
        // sample rate (22050 Hz) and must still give a usable filter.
        filter.setup(FilterType::Bandpass, random.range(50.0f, 30000.0f), 8.0f, kRate);
        const float y = filter.process(random.range(-1.0f, 1.0f));
        // Needed beside the peak check: std::max(peak, NaN) returns peak, so a NaN would pass
        // unnoticed.
        ASSERT_TRUE(std::isfinite(y));
        peak = std::max(peak, std::fabs(y));
    }
    EXPECT_LT(peak, 8.0f);
}

// --- Melody -----------------------------------------------------------------------------------

TEST(Melody, NoteNamesGiveEqualTemperedPitches) {
    const struct {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440.0f},   {"C4", 261.626f}, {"A#4", 466.164f}, {"Bb4", 466.164f},
                 {"C0", 16.3516f}, {"B8", 7902.13f}, {"Cb5", 493.883f}, {"E5", 659.255f}};
    for (const auto& c : cases) {
        const auto hz = Melody::frequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        // The tolerance is relative, about 0.0044 Hz at A4. Cb5 expects the pitch of B4, because
        // the octave number goes with the letter before the flat lowers it.
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-5) << c.name;
    }
    // A name is a capital A to G, an optional # or b, then a single octave digit from 0 to 8;
    // whatever departs from that gives no value.
    for (const char* bad : {"H4", "a4", "C9", "C", "C#", "C44", "", "4C", "C-1"}) {
        EXPECT_FALSE(Melody::frequency(bad)) << bad;
    }
}

TEST(Melody, ParsesTimingChordsRestsAndLoudness) {
    std::string error;
    // C4 fills beats 0 to 1, the rest runs to 1.5, the chord to 3 and A4 to 5. A rest moves the
    // time on but adds no note, hence three notes.
    const auto melody = Melody::parse(" C4:1  r:0.5 E4+G4:1.5@0.5\n A4:2 ", error);
    ASSERT_TRUE(melody) << error;
    ASSERT_EQ(melody->notes().size(), 3u);
    const Note& chord = melody->notes()[1];
    EXPECT_DOUBLE_EQ(chord.startBeat, 1.5);
    EXPECT_DOUBLE_EQ(chord.beats, 1.5);
    ASSERT_EQ(chord.pitches.size(), 2u);
    // G4, so a chord keeps its pitches in the order written.
    EXPECT_NEAR(chord.pitches[1], 391.995f, 0.01f);
    EXPECT_FLOAT_EQ(chord.velocity, 0.5f);
    EXPECT_DOUBLE_EQ(melody->notes()[2].startBeat, 3.0);
    EXPECT_DOUBLE_EQ(melody->lengthBeats(), 5.0);
    EXPECT_FALSE(melody->pitchless());

    const auto hits = Melody::parse("x:0.5@0.3 r:0.5 x:1", error);
    ASSERT_TRUE(hits) << error;
    EXPECT_TRUE(hits->pitchless());
    EXPECT_TRUE(hits->notes()[0].pitches.empty());
}

TEST(Melody, PhrasesAppendOneAfterAnother) {
    Melody melody;
    std::string error;
    ASSERT_TRUE(melody.append("C4:1 r:1", error)) << error;
    ASSERT_TRUE(melody.append("D4:2", error)) << error;
    ASSERT_EQ(melody.notes().size(), 2u);
    // The second phrase starts after the first one's closing rest, at 1 + 1 = 2 beats, not where
    // its last note ended.
    EXPECT_DOUBLE_EQ(melody.notes()[1].startBeat, 2.0);
    EXPECT_DOUBLE_EQ(melody.lengthBeats(), 4.0);
    EXPECT_FALSE(melody.append("E4:1 x:1", error)) << "hits after pitched phrases";
    // Tokens are numbered within the phrase being appended, not from the start of the melody.
    EXPECT_NE(error.find("token 2 \"x:1\""), std::string::npos) << error;
}

TEST(Melody, BadListsNameTheToken) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"C4:1 H4:1", "token 2 \"H4:1\": unknown note name"},
        {"C4", "token 1 \"C4\": expected NOTE:BEATS"},
        {"C4:0", "token 1 \"C4:0\": beats must be a positive number"},
        {"C4:-1", "beats must be a positive number"},
        {"C4:1x", "beats must be a positive number"},
        {"C4:1@1.5", "token 1 \"C4:1@1.5\": loudness after @ must be from 0 to 1"},
        {"r:1@0.5", "a rest has no loudness"},
        {"x:1 C4:1", "token 2 \"C4:1\": pitchless hits (x) and pitched notes do not mix"},
        {"C4+:1", "unknown note name"},
        {"r:4", "only rests"},
        {"   ", "expected at least one note"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Melody::parse(c.text, error)) << c.text;
        // Searches for a part of the message, since some entries above give only the reason and
        // not the token.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

// --- Synth ------------------------------------------------------------------------------------

Voice tone(VoiceSource source, float hz) {
    Voice v;
    v.source = source;
    v.pitch = hz;
    return v;
}

Voice notes(VoiceSource source, const char* list, Envelope env) {
    Voice v;
    v.source = source;
    std::string error;
    v.melody = Melody::parse(list, error);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(v.melody) << error;
    v.envelope = env;
    return v;
}

ClipInfo clipOf(double seconds, bool loop, std::vector<Voice> voices) {
    ClipInfo clip;
    clip.lengthSeconds = seconds;
    clip.loop = loop;
    clip.volume = 0.8f;
    // Half a second a beat, the figure needed to turn the note lists below into seconds.
    clip.tempo = 120.0;
    clip.seed = 11;
    clip.voices = std::move(voices);
    return clip;
}

TEST(Synth, LengthIsTheRoundedSampleCountAndThePeakIsTheVolume) {
    const struct {
        double seconds;
        int rate;
        bool loop;
    } cases[] = {
        {0.1234, 22050, false}, {1.0, 44100, true}, {0.0333, 48000, false}, {2.71828, 11025, true}};
    for (const auto& c : cases) {
        const auto s =
            Synth::render(clipOf(c.seconds, c.loop, {tone(VoiceSource::Saw, 300)}), c.rate);
        // Rounded, not cut off: 0.1234 s at 22050 Hz is 2720.97 samples, which must give 2721.
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(c.seconds * c.rate)));
        // The finished clip is scaled to its volume, whatever level the voice itself reaches.
        EXPECT_NEAR(peakOf(s), 0.8f * Synth::kHeadroom, 1e-5);
    }
}

TEST(Synth, LoopingTonesJoinWithoutAStepWhateverTheirPitch) {
    // Neither the pitches nor the wobbles fit the loops a whole number of times as written.
    Voice hum = tone(VoiceSource::Sine, 97.1f);
    // At 97.1 Hz a loop of 0.25 s holds 24.275 cycles. To close cleanly it needs a whole number,
    // such as 24 cycles at 96 Hz, and the wobbles need the same treatment.
    hum.vibrato = {5.3f, 0.8f};
    hum.tremolo = {3.7f, 0.6f};
    Voice buzz = tone(VoiceSource::Saw, 441.37f);
    buzz.detune = 9.0f;
    buzz.filter = {true, FilterType::Lowpass, 1500.0f, 3.0f, {1.3f, 1.0f}};
    const Voice plain = tone(VoiceSource::Sine, 97.1f);
    for (const double seconds : {0.25, 0.731, 1.5}) {
        for (const Voice& voice : {hum, buzz, plain}) {
            const auto s = Synth::render(clipOf(seconds, true, {voice}), kRate);
            // Measured against the signal's own steps, because a saw moves far more from sample to
            // sample than a low sine and no fixed limit would suit both.
            EXPECT_LE(seamStep(s), largestStepNearSeam(s, 200) * 1.01f)
                << seconds << " s, wave " << static_cast<int>(voice.source);
        }
        // Nudged to whole cycles, the plain tone stays within a cycle per loop of its pitch.
        const auto s = Synth::render(clipOf(seconds, true, {plain}), kRate);
        // One cycle of the tolerance is for the nudge and one for the crossing that may be missed
        // at the buffer's edge.
        EXPECT_NEAR(risingZeroCrossings(s), 97.1 * seconds, 2.0) << seconds << " s";
    }
}

TEST(Synth, NotesRingingPastALoopsEndComeBackAtItsStart) {
    // A note near the end whose release runs 0.3 s past it.
    const Envelope longRelease{0.005f, 0.0f, 1.0f, 0.3f};
    // The note starts at 0.9 s and is released at 0.95 s, so its tail runs to 1.25 s and should
    // cover the first quarter second of the loop.
    Voice late = notes(VoiceSource::Triangle, "r:1.8 A4:0.1", longRelease);
    const auto looped = Synth::render(clipOf(1.0, true, {late}), kRate);
    const auto once = Synth::render(clipOf(1.0, false, {late}), kRate);
    const std::size_t tenthSecond = kRate / 10;
    EXPECT_GT(peakOf(looped, 0, tenthSecond), 0.05f) << "the tail wraps to the start";
    EXPECT_EQ(peakOf(once, 0, tenthSecond), 0.0f) << "a one-shot clip has nothing before its note";
    EXPECT_LE(seamStep(looped), largestStepNearSeam(looped, 200) * 1.01f);
}

TEST(Synth, AFiltersRingingOutlastsTheNoteAndWrapsRoundALoop) {
    // A tenth of a second of a tone through a sharp band-pass, which rings on after the note.
    const Envelope gate{0.002f, 0.0f, 1.0f, 0.002f};
    // The note runs from 0.85 to 0.95 s, and its 2 ms release ends at 0.952 s, which is the
    // noteEnd below. A3 is 220 Hz, the filter's centre.
    Voice bell = notes(VoiceSource::Sine, "r:1.7 A3:0.2", gate);
    bell.filter = {true, FilterType::Bandpass, 220.0f, 20.0f, {}};
    const auto once = Synth::render(clipOf(1.0, false, {bell}), kRate);
    const auto looped = Synth::render(clipOf(1.0, true, {bell}), kRate);
    const std::size_t noteEnd = kRate * 952 / 1000;
    // From 10 to 33 ms after the note. A band-pass with Q 20 at 220 Hz falls to about a third in
    // 20 / (pi x 220) = 29 ms, so plenty is left; without ringing this window would be silent.
    EXPECT_GT(peakOf(once, noteEnd + kRate / 100, noteEnd + kRate / 30), 0.2f * peakOf(once));
    EXPECT_GT(peakOf(looped, kRate / 50, kRate / 10), 0.01f)
        << "the ringing comes back at the start";
    EXPECT_LE(seamStep(looped), largestStepNearSeam(looped, 200) * 1.01f);
}

TEST(Synth, EchoesInALoopWrapAround) {
    // A short blip at the start; echoes every 0.4 s, so the third lands at 1.2 s = 0.2 s.
    const Envelope blip{0.002f, 0.02f, 0.0f, 0.01f};
    ClipInfo clip = clipOf(1.0, true, {notes(VoiceSource::Sine, "C5:0.1", blip)});
    clip.echo = Echo{0.4f, 0.5f, 0.8f};
    const auto looped = Synth::render(clip, kRate);
    clip.loop = false;
    const auto once = Synth::render(clip, kRate);
    // The window from 0.19 to 0.25 s surrounds the wrapped third echo. In the one-shot it lies
    // between the blip, over by about 0.02 s, and the first echo at 0.4 s, so it must be silent
    // there.
    const std::size_t from = kRate * 19 / 100, to = kRate * 25 / 100;
    EXPECT_GT(peakOf(looped, from, to), 0.02f);
    EXPECT_LT(peakOf(once, from, to), 1e-6f);
    EXPECT_GT(peakOf(once, kRate * 39 / 100, kRate * 45 / 100), 0.05f) << "first echo";
}

TEST(Synth, LoopingNoiseAndBubblesJoinWithoutAStep) {
    Voice hiss;
    // Noise has no cycle that could be fitted to the loop, so the seam has to be closed in some
    // other way than for tones.
    hiss.source = VoiceSource::Noise;
    hiss.tremolo = {4.4f, 0.9f};
    hiss.filter = {true, FilterType::Bandpass, 1800.0f, 4.0f, {2.2f, 0.7f}};
    Voice fizz;
    fizz.source = VoiceSource::Bubbles;
    fizz.bubbles = {60.0f, 400.0f, 1500.0f, 6.0f, 0.08f};
    // Each voice is rendered alone; mixed together, the large steps of the hiss could hide a jump
    // in the bubbles.
    for (const auto& voices : {std::vector<Voice>{hiss}, std::vector<Voice>{fizz}}) {
        const auto s = Synth::render(clipOf(0.9, true, voices), kRate);
        // A wider window than for tones, 10 ms, because random steps need more samples to show
        // their usual size.
        EXPECT_LE(seamStep(s), largestStepNearSeam(s, 441) * 1.01f);
    }
}

TEST(Synth, OneShotClipsStartAndEndInSilence) {
    // Held loud to the very last sample: the clip's own edges must still fade.
    Voice square = tone(VoiceSource::Square, 220);
    square.duration = 1.0f;
    // No attack, no release and full sustain, so the envelope contributes no real fade and the
    // clip's own edges are what is tested.
    square.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    Voice noise;
    noise.source = VoiceSource::Noise;
    noise.envelope = square.envelope;
    for (const auto& voice : {square, noise}) {
        const auto s = Synth::render(clipOf(0.5, false, {voice}), kRate);
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_LT(std::fabs(s.back()), 1e-3f);
        EXPECT_LT(peakOf(s, 0, kRate / 1000), 0.3f * peakOf(s));
        // The last millisecond (44 samples) has a stricter limit than the first: 5% of the peak
        // against 30%.
        EXPECT_LT(peakOf(s, s.size() - kRate / 1000), 0.05f * peakOf(s));
    }
}

TEST(Synth, NoiseIsRepeatableForASeedAndChangesWithIt) {
    Voice noise;
    noise.source = VoiceSource::Noise;
    Voice fizz;
    fizz.source = VoiceSource::Bubbles;
    ClipInfo clip = clipOf(0.3, true, {noise, fizz});
    const auto first = Synth::render(clip, kRate);
    // Exact equality of every sample, not closeness.
    EXPECT_EQ(Synth::render(clip, kRate), first);
    // Nothing but the seed changes between the renders, so any difference comes from it.
    clip.seed = 12;
    EXPECT_NE(Synth::render(clip, kRate), first);
}

TEST(Synth, SilenceStaysSilentAndFinite) {
    Voice quiet = tone(VoiceSource::Sine, 440);
    // Scaling a clip to its volume means dividing by its peak, which is zero here and would give
    // NaN.
    quiet.gain = 0.0f;
    const auto s = Synth::render(clipOf(0.2, false, {quiet}), kRate);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(0.2 * kRate));
    // NaN compares unequal to zero, so this check covers the finite part as well.
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return x == 0.0f; }));
}

TEST(Synth, SweepGlidesToItsTargetPitchAndHoldsIt) {
    // Up an octave from 300 Hz over the first 0.1 s, then held.
    Voice rise = tone(VoiceSource::Sine, 300);
    // In semitones: 12 doubles the pitch from 300 to 600 Hz.
    rise.sweep = 12.0f;
    rise.sweepTime = 0.1f;
    const auto s = Synth::render(clipOf(1.1, false, {rise}), kRate);
    // Exactly one second, so the crossings counted are the pitch in Hz. The end index, 48510, is
    // also the clip's length in samples: a shorter clip would put it out of range.
    const std::vector<float> held(s.begin() + kRate / 10, s.begin() + kRate * 11 / 10);
    EXPECT_NEAR(risingZeroCrossings(held), 600, 2);
}

}  // namespace
}  // namespace engine
