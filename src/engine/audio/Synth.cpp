#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

#include "engine/Random.h"

namespace engine {

namespace {

constexpr double kFadeInSeconds = 0.003;
constexpr double kFadeOutSeconds = 0.020;
// A note's filter rings on after the note until its memory is this far below full scale (far
// under the quietest step of 16-bit sound), and never longer than kLongestRingSeconds.
constexpr float kInaudible = 1e-7f;
constexpr double kLongestRingSeconds = 10.0;
// The filter cutoff follows its wobble in steps this many samples apart; tan() per sample
// would cost more than the rest of the voice.
constexpr int kFilterStep = 16;

// Where a voice lands in the clip: its length in samples and whether it wraps around.
struct Timeline {
    int rate = 44100;
    std::int64_t frames = 0;
    bool loop = false;

    double seconds() const { return static_cast<double>(frames) / rate; }
    // Nudges a rate to whole cycles per loop so the signal is periodic with the clip.
    double periodic(double hz) const {
        if (!loop || hz <= 0.0) return hz;
        const double cycles = std::max(1.0, std::round(hz * seconds()));
        return cycles / seconds();
    }
    // The sample index a voice starting at `index` writes to first, or -1 past the end of a
    // one-shot clip.
    std::int64_t place(std::int64_t index) const {
        if (loop) return ((index % frames) + frames) % frames;
        return index < frames ? index : -1;
    }
    // The index after `index`: wraps in a loop, -1 past the end of a one-shot clip.
    std::int64_t after(std::int64_t index) const {
        if (++index < frames) return index;
        return loop ? 0 : -1;
    }
    // Cycles per sample of a wobble at `hz`.
    double perSample(double hz) const { return hz / rate; }
};

struct Event {
    double start = 0.0;  // seconds
    float gate = 0.0f;   // seconds held
    std::vector<float> pitches;
    float velocity = 1.0f;
};

// Loudness wobble, 1 at its top; periodic at the clip's loop when the clip loops.
class Tremolo {
public:
    Tremolo(const Lfo& lfo, const Timeline& time)
        : depth_(lfo.active() ? lfo.depth : 0.0f), step_(time.perSample(time.periodic(lfo.rate))) {}
    float at(std::int64_t index) const {
        if (depth_ == 0.0f) return 1.0f;
        const float wave = Oscillator::sine(step_ * static_cast<double>(index) + 0.25);  // cosine
        return 1.0f - depth_ * 0.5f * (1.0f - wave);
    }

private:
    float depth_;
    double step_;  // cycles per sample
};

// Vibrato as phase modulation, not frequency modulation: the wobble then adds nothing to the
// phase over a whole period, which is what keeps a looping tone's cycles whole.
class Vibrato {
public:
    Vibrato(const Lfo& lfo, double pitch, const Timeline& time) {
        if (!lfo.active()) return;
        const double rate = time.periodic(lfo.rate);
        step_ = time.perSample(rate);
        const double deviationHz = pitch * (std::exp2(lfo.depth / 12.0) - 1.0);
        index_ = deviationHz / (2.0 * std::numbers::pi * rate);
    }
    // Phase offset in cycles at sample `index`.
    double phaseAt(std::int64_t index) const {
        if (index_ == 0.0) return 0.0;
        return index_ * Oscillator::sine(step_ * static_cast<double>(index));
    }

private:
    double step_ = 0.0;   // cycles per sample
    double index_ = 0.0;  // modulation depth in cycles
};

std::vector<Event> eventsOf(const Voice& voice, const ClipInfo& clip, const Timeline& time) {
    std::vector<Event> events;
    if (voice.melody) {
        const double secondsPerBeat = 60.0 / clip.tempo;
        const double listBeats = voice.melody->lengthBeats();
        for (int r = 0; r < voice.repeat; ++r) {
            for (const Note& note : voice.melody->notes()) {
                const double beat = r * listBeats + note.startBeat;
                events.push_back({voice.start + beat * secondsPerBeat,
                                  static_cast<float>(note.beats * secondsPerBeat), note.pitches,
                                  note.velocity});
            }
        }
        return events;
    }
    float gate = voice.duration.value_or(0.0f);
    if (!voice.duration) {
        const double untilEnd = time.seconds() - voice.start - voice.envelope.length(0.0f);
        gate = static_cast<float>(std::max(0.0, untilEnd));
    }
    events.push_back({voice.start, gate, {voice.pitch}, 1.0f});
    return events;
}

// A voice without an end of its own in a looping clip: it simply sounds through the loop.
bool runsThroughLoop(const Voice& voice, const Timeline& time) {
    return time.loop && !voice.melody && !voice.duration;
}

// Where one note lands in the clip: the index of its first sample (-1 when a one-shot clip
// ends before it) and how many samples it has there, release included.
struct Span {
    std::int64_t first = -1;
    std::int64_t count = 0;
};

Span spanOf(const Voice& voice, const Event& event, const Timeline& time) {
    Span span{time.place(std::llround(event.start * time.rate)), 0};
    if (span.first < 0) return span;
    span.count = runsThroughLoop(voice, time)
                     ? time.frames
                     : std::llround(voice.envelope.length(event.gate) * time.rate);
    if (!time.loop) span.count = std::min(span.count, time.frames - span.first);
    return span;
}

void addTone(const Voice& voice, float pitch, const Event& event, const Timeline& time,
             const Span& span, std::span<float> out) {
    const bool endless = runsThroughLoop(voice, time);
    const Tremolo tremolo(voice.tremolo, time);
    const double detuneRatio = std::exp2(voice.detune / 1200.0);
    const double basePitch = endless ? time.periodic(pitch) : pitch;
    const double detunedPitch = endless ? time.periodic(pitch * detuneRatio) : pitch * detuneRatio;
    const Vibrato vibrato(voice.vibrato, pitch, time);
    const Vibrato vibratoDetuned(voice.vibrato, detunedPitch, time);
    Oscillator main(voice.waveform());
    Oscillator detuned(voice.waveform());
    const bool hasDetune = voice.detune > 0.0f;
    const float sweepTime = voice.sweepTime > 0.0f ? voice.sweepTime : event.gate;

    // The glide multiplies the pitch by the same ratio every sample until it has gone the
    // whole way: exponential in time, like a sung or whistled slide.
    const bool glides = voice.sweep != 0.0f && !endless;
    const auto glideFrames = std::max<std::int64_t>(1, std::llround(sweepTime * time.rate));
    const double glideStep = glides ? std::exp2(voice.sweep / 12.0 / glideFrames) : 1.0;
    double glide = 1.0;
    const double basePerSample = basePitch / time.rate;
    const double detunedPerSample = detunedPitch / time.rate;
    const float secondsPerSample = 1.0f / static_cast<float>(time.rate);
    std::int64_t index = span.first;
    for (std::int64_t i = 0; i < span.count; ++i, index = time.after(index)) {
        float sample = main.next(basePerSample * glide, vibrato.phaseAt(index));
        if (hasDetune) {
            sample = 0.5f * (sample +
                             detuned.next(detunedPerSample * glide, vibratoDetuned.phaseAt(index)));
        }
        if (glides && i < glideFrames) glide *= glideStep;
        const float level =
            endless ? 1.0f
                    : voice.envelope.level(static_cast<float>(i) * secondsPerSample, event.gate);
        out[i] += sample * level * event.velocity * tremolo.at(index);
    }
}

// White noise as a function of the sample index, so a loop repeats it exactly and every note
// of a voice hears the same noise at the same moment, without a buffer as long as the clip.
float noiseAt(std::uint64_t seed, std::int64_t index) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (2.0f / 16777216.0f) - 1.0f;
}

void addNoise(const Voice& voice, const Event& event, std::uint64_t seed, const Timeline& time,
              const Span& span, std::span<float> out) {
    const bool endless = runsThroughLoop(voice, time);
    const Tremolo tremolo(voice.tremolo, time);
    const float secondsPerSample = 1.0f / static_cast<float>(time.rate);
    std::int64_t index = span.first;
    for (std::int64_t i = 0; i < span.count; ++i, index = time.after(index)) {
        const float t = static_cast<float>(i) * secondsPerSample;
        const float level = endless ? 1.0f : voice.envelope.level(t, event.gate);
        out[i] += noiseAt(seed, index) * level * event.velocity * tremolo.at(index);
    }
}

// Adds one note of a voice (its samples before the filter, from clip index `first` on) into
// the mix through the voice's filter and gain. The filter is linear, so filtering each note on
// its own and summing is filtering the whole voice, and only the mix has to span the clip. The
// filter's ringing after the note is added too, wrapping round a loop as often as it lasts, which
// is what the loop would carry over from its earlier rounds.
void addThroughFilter(const Voice& voice, const Timeline& time, std::int64_t first,
                      std::span<const float> note, std::span<float> mix) {
    const auto length = static_cast<std::int64_t>(note.size());
    if (!voice.filter.enabled) {
        std::int64_t index = first;
        for (std::int64_t i = 0; i < length && index >= 0; ++i, index = time.after(index)) {
            mix[index] += voice.gain * note[i];
        }
        return;
    }
    const VoiceFilter& shape = voice.filter;
    AudioFilter filter;
    const bool wobbles = shape.wobble.active();
    const double wobbleStep = time.perSample(time.periodic(shape.wobble.rate));
    auto setupAt = [&](std::int64_t index) {
        float cutoff = shape.cutoff;
        if (wobbles) {
            const float wave = Oscillator::sine(wobbleStep * static_cast<double>(index));
            cutoff *= std::exp2(shape.wobble.depth * wave);
        }
        filter.setup(shape.type, cutoff, shape.q, time.rate);
    };
    // A wobbling cutoff moves in steps of kFilterStep samples counted from the clip's start,
    // the same steps for every note.
    setupAt(wobbles ? first - first % kFilterStep : first);
    const std::int64_t longest = length + std::llround(kLongestRingSeconds * time.rate);
    std::int64_t index = first;
    for (std::int64_t i = 0; i < longest && index >= 0; ++i, index = time.after(index)) {
        if (wobbles && index % kFilterStep == 0) setupAt(index);
        mix[index] += voice.gain * filter.process(i < length ? note[i] : 0.0f);
        if (i >= length && filter.quiet(kInaudible)) break;
    }
}

void addBubbles(const Voice& voice, Random& random, const Timeline& time, std::vector<float>& note,
                std::span<float> mix) {
    const Bubbles& b = voice.bubbles;
    const Tremolo tremolo(voice.tremolo, time);
    const auto count = std::max<std::int64_t>(1, std::llround(b.rate * time.seconds()));
    // A one-shot clip keeps every bubble whole inside it; a loop lets them ring over the seam.
    const double latest = time.loop ? time.seconds() : std::max(0.0, time.seconds() - b.life);
    const auto lifeFrames = std::max<std::int64_t>(1, std::llround(b.life * time.rate));
    const double pitchSpan = std::log2(b.maxPitch / b.minPitch);
    for (std::int64_t n = 0; n < count; ++n) {
        const std::int64_t first = std::llround(random.value() * latest * time.rate);
        const double pitch = b.minPitch * std::exp2(pitchSpan * random.value());
        const float amplitude = 0.4f + 0.6f * random.value();
        Oscillator sine(Waveform::Sine);
        const std::int64_t start = time.place(first);
        if (start < 0) continue;
        const std::int64_t frames =
            time.loop ? lifeFrames : std::min(lifeFrames, time.frames - start);
        note.assign(static_cast<std::size_t>(frames), 0.0f);
        std::int64_t index = start;
        for (std::int64_t i = 0; i < frames; ++i, index = time.after(index)) {
            const double x = static_cast<double>(i) / lifeFrames;
            const double hz = pitch * std::exp2(b.rise / 12.0 * x);
            const float attack = std::min(1.0f, static_cast<float>(i) / (0.002f * time.rate));
            const float fall = static_cast<float>((1.0 - x) * (1.0 - x));
            note[i] = sine.next(hz / time.rate) * amplitude * attack * fall * tremolo.at(index);
        }
        addThroughFilter(voice, time, start, note, mix);
    }
}

// Feedback delay over the whole mix, in place: only the last `delay` samples of the dry mix and
// of the repeats are kept. In a loop the repeats that fall past the end come back at the start,
// found by going round the loop until what is still circulating is inaudible.
void applyEcho(const Echo& echo, const Timeline& time, std::span<float> mix) {
    const auto delay = std::llround(echo.delay * time.rate);
    if (delay <= 0 || delay >= time.frames || echo.mix <= 0.0f) return;
    int rounds = 1;
    if (time.loop && echo.feedback > 0.0f) {
        const double repeatsToFade = std::log(1e-6) / std::log(echo.feedback);
        rounds += static_cast<int>(std::ceil(repeatsToFade * delay / time.frames));
    }
    // Slot t % delay holds what was written `delay` samples before sample t, counting samples
    // on across rounds, so at the start of a round it holds the end of the one before.
    std::vector<float> repeats(static_cast<std::size_t>(delay), 0.0f);
    std::vector<float> dry(static_cast<std::size_t>(delay), 0.0f);
    std::int64_t t = 0;
    for (int round = 0; round < rounds; ++round) {
        const bool last = round == rounds - 1;
        for (std::int64_t i = 0; i < time.frames; ++i, ++t) {
            const auto slot = static_cast<std::size_t>(t % delay);
            float wet = 0.0f;
            if (i >= delay) {
                // Earlier in this round: the last round has already added its repeats there.
                wet = (last ? dry[slot] : mix[i - delay]) + echo.feedback * repeats[slot];
            } else if (time.loop) {
                wet = mix[i - delay + time.frames] + echo.feedback * repeats[slot];
            }
            repeats[slot] = wet;
            if (last) {
                dry[slot] = mix[i];
                mix[i] += echo.mix * wet;
            }
        }
    }
}

void fadeEdges(std::span<float> mix, int rate) {
    const auto n = static_cast<std::int64_t>(mix.size());
    auto ramp = [](double x) {
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    };
    const auto in = std::min<std::int64_t>(n / 2, std::llround(kFadeInSeconds * rate));
    const auto out = std::min<std::int64_t>(n / 2, std::llround(kFadeOutSeconds * rate));
    for (std::int64_t i = 0; i < in; ++i) mix[i] *= ramp(static_cast<double>(i) / in);
    for (std::int64_t i = 0; i < out; ++i) mix[n - 1 - i] *= ramp(static_cast<double>(i) / out);
}

std::uint64_t voiceSeed(std::uint64_t clipSeed, std::size_t voiceIndex) {
    return clipSeed ^ (0x9E3779B97F4A7C15ull * (voiceIndex + 1));
}

}  // namespace

std::size_t Synth::length(const ClipInfo& clip, int sampleRate) {
    if (sampleRate <= 0 || !(clip.lengthSeconds > 0.0)) return 0;
    return static_cast<std::size_t>(
        std::max<std::int64_t>(0, std::llround(clip.lengthSeconds * sampleRate)));
}

std::vector<float> Synth::render(const ClipInfo& clip, int sampleRate) {
    std::vector<float> mix(length(clip, sampleRate));
    render(clip, sampleRate, mix);
    return mix;
}

void Synth::render(const ClipInfo& clip, int sampleRate, std::span<float> mix) {
    const Timeline time{sampleRate, static_cast<std::int64_t>(mix.size()), clip.loop};
    if (time.frames <= 0 || sampleRate <= 0) return;
    // The mix is the one buffer as long as the clip; each note is rendered on its own into
    // `note`, which is as long as the longest note.
    std::fill(mix.begin(), mix.end(), 0.0f);
    std::vector<float> note;

    for (std::size_t v = 0; v < clip.voices.size(); ++v) {
        const Voice& voice = clip.voices[v];
        const std::uint64_t seed = voiceSeed(clip.seed, v);
        if (voice.source == VoiceSource::Bubbles) {
            Random random(seed);
            addBubbles(voice, random, time, note, mix);
            continue;
        }
        for (const Event& event : eventsOf(voice, clip, time)) {
            const Span span = spanOf(voice, event, time);
            if (span.first < 0 || span.count <= 0) continue;
            note.assign(static_cast<std::size_t>(span.count), 0.0f);
            if (voice.source == VoiceSource::Noise) {
                addNoise(voice, event, seed, time, span, note);
            } else {
                for (const float pitch : event.pitches)
                    addTone(voice, pitch, event, time, span, note);
            }
            addThroughFilter(voice, time, span.first, note, mix);
        }
    }

    if (clip.echo) applyEcho(*clip.echo, time, mix);
    if (!clip.loop) fadeEdges(mix, sampleRate);

    float peak = 0.0f;
    for (const float s : mix) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f) {
        const float scale = clip.volume * kHeadroom / peak;
        for (float& s : mix) s *= scale;
    }
}

}  // namespace engine
