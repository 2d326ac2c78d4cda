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
// A filter forgets its past within a few of its periods; this much of the loop's end, run
// through the filter first, puts it in the state it would have if the loop had played before.
constexpr double kFilterWarmUpSeconds = 0.5;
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

void addTone(const Voice& voice, float pitch, const Event& event, const Timeline& time,
             std::span<float> out) {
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

    const std::int64_t first = std::llround(event.start * time.rate);
    const std::int64_t count =
        endless ? time.frames : std::llround(voice.envelope.length(event.gate) * time.rate);
    // The glide multiplies the pitch by the same ratio every sample until it has gone the
    // whole way: exponential in time, like a sung or whistled slide.
    const bool glides = voice.sweep != 0.0f && !endless;
    const auto glideFrames = std::max<std::int64_t>(1, std::llround(sweepTime * time.rate));
    const double glideStep = glides ? std::exp2(voice.sweep / 12.0 / glideFrames) : 1.0;
    double glide = 1.0;
    const double basePerSample = basePitch / time.rate;
    const double detunedPerSample = detunedPitch / time.rate;
    const float secondsPerSample = 1.0f / static_cast<float>(time.rate);
    std::int64_t index = time.place(first);
    for (std::int64_t i = 0; i < count && index >= 0; ++i, index = time.after(index)) {
        float sample = main.next(basePerSample * glide, vibrato.phaseAt(index));
        if (hasDetune) {
            sample = 0.5f * (sample +
                             detuned.next(detunedPerSample * glide, vibratoDetuned.phaseAt(index)));
        }
        if (glides && i < glideFrames) glide *= glideStep;
        const float level =
            endless ? 1.0f
                    : voice.envelope.level(static_cast<float>(i) * secondsPerSample, event.gate);
        out[index] += sample * level * event.velocity * tremolo.at(index);
    }
}

void addNoise(const Voice& voice, const Event& event, const std::vector<float>& noise,
              const Timeline& time, std::span<float> out) {
    const bool endless = runsThroughLoop(voice, time);
    const Tremolo tremolo(voice.tremolo, time);
    const std::int64_t first = std::llround(event.start * time.rate);
    const std::int64_t count =
        endless ? time.frames : std::llround(voice.envelope.length(event.gate) * time.rate);
    const float secondsPerSample = 1.0f / static_cast<float>(time.rate);
    std::int64_t index = time.place(first);
    for (std::int64_t i = 0; i < count && index >= 0; ++i, index = time.after(index)) {
        const float t = static_cast<float>(i) * secondsPerSample;
        const float level = endless ? 1.0f : voice.envelope.level(t, event.gate);
        out[index] += noise[index] * level * event.velocity * tremolo.at(index);
    }
}

void addBubbles(const Voice& voice, Random& random, const Timeline& time, std::span<float> out) {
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
        std::int64_t index = time.place(first);
        for (std::int64_t i = 0; i < lifeFrames && index >= 0; ++i, index = time.after(index)) {
            const double x = static_cast<double>(i) / lifeFrames;
            const double hz = pitch * std::exp2(b.rise / 12.0 * x);
            const float attack = std::min(1.0f, static_cast<float>(i) / (0.002f * time.rate));
            const float fall = static_cast<float>((1.0 - x) * (1.0 - x));
            out[index] += sine.next(hz / time.rate) * amplitude * attack * fall * tremolo.at(index);
        }
    }
}

void applyFilter(const VoiceFilter& shape, const Timeline& time, std::span<float> buffer) {
    if (!shape.enabled) return;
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
    auto run = [&](std::int64_t from, std::int64_t to, bool keep) {
        for (std::int64_t i = from; i < to; ++i) {
            if (wobbles ? (i % kFilterStep == 0 || i == from) : i == from) setupAt(i);
            const float y = filter.process(buffer[i]);
            if (keep) buffer[i] = y;
        }
    };
    if (time.loop) {
        const auto warmUp =
            std::min<std::int64_t>(time.frames, std::llround(kFilterWarmUpSeconds * time.rate));
        run(time.frames - warmUp, time.frames, false);
    }
    run(0, time.frames, true);
}

// Feedback delay over the whole mix. In a loop the repeats that fall past the end come back at
// the start, found by going round the loop until what is still circulating is inaudible.
void applyEcho(const Echo& echo, const Timeline& time, std::span<float> mix) {
    const auto delay = std::llround(echo.delay * time.rate);
    if (delay <= 0 || delay >= time.frames || echo.mix <= 0.0f) return;
    std::vector<float> wet(mix.size(), 0.0f);
    int rounds = 1;
    if (time.loop && echo.feedback > 0.0f) {
        const double repeatsToFade = std::log(1e-6) / std::log(echo.feedback);
        rounds += static_cast<int>(std::ceil(repeatsToFade * delay / time.frames));
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::int64_t i = 0; i < time.frames; ++i) {
            std::int64_t from = i - delay;
            if (from < 0) {
                if (!time.loop) continue;
                from += time.frames;
            }
            wet[i] = mix[from] + echo.feedback * wet[from];
        }
    }
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += echo.mix * wet[i];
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

std::vector<float> Synth::render(const ClipInfo& clip, int sampleRate) {
    if (sampleRate <= 0 || !(clip.lengthSeconds > 0.0)) return {};
    const Timeline time{sampleRate, std::llround(clip.lengthSeconds * sampleRate), clip.loop};
    if (time.frames <= 0) return {};
    std::vector<float> mix(static_cast<std::size_t>(time.frames), 0.0f);
    std::vector<float> voiceBuffer(mix.size());
    std::vector<float> noise;

    for (std::size_t v = 0; v < clip.voices.size(); ++v) {
        const Voice& voice = clip.voices[v];
        std::fill(voiceBuffer.begin(), voiceBuffer.end(), 0.0f);
        Random random(voiceSeed(clip.seed, v));
        if (voice.source == VoiceSource::Bubbles) {
            addBubbles(voice, random, time, voiceBuffer);
        } else {
            if (voice.source == VoiceSource::Noise) {
                // One period of white noise, read by sample index, so a loop repeats it exactly.
                noise.resize(mix.size());
                for (float& s : noise) s = random.range(-1.0f, 1.0f);
            }
            for (const Event& event : eventsOf(voice, clip, time)) {
                if (voice.source == VoiceSource::Noise) {
                    addNoise(voice, event, noise, time, voiceBuffer);
                    continue;
                }
                for (const float pitch : event.pitches)
                    addTone(voice, pitch, event, time, voiceBuffer);
            }
        }
        applyFilter(voice.filter, time, voiceBuffer);
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += voice.gain * voiceBuffer[i];
    }

    if (clip.echo) applyEcho(*clip.echo, time, mix);
    if (!clip.loop) fadeEdges(mix, sampleRate);

    float peak = 0.0f;
    for (const float s : mix) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f) {
        const float scale = clip.volume * kHeadroom / peak;
        for (float& s : mix) s *= scale;
    }
    return mix;
}

}  // namespace engine
