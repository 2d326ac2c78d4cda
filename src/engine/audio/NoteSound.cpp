#include "engine/audio/NoteSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A note's filter rings on after the note until its memory is this far below full scale (far
// under the quietest step of 16-bit sound), and never longer than the score's longest ring.
constexpr float kInaudible = 1e-7f;
// The filter cutoff follows its wobble in steps this many samples apart; tan() per sample
// would cost more than the rest of the voice.
constexpr int kFilterStep = 16;

// White noise as a function of the sample index, so a loop repeats it exactly and every note
// of a voice hears the same noise at the same moment, without a buffer as long as the clip.
float noiseAt(std::uint64_t seed, std::int64_t index) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (2.0f / 16777216.0f) - 1.0f;
}

}  // namespace

NoteSound::Tremolo::Tremolo(const Lfo& lfo, const ClipTimeline& time)
    : depth_(lfo.active() ? lfo.depth : 0.0f), step_(time.perSample(time.periodic(lfo.rate))) {}

float NoteSound::Tremolo::at(std::int64_t index) const {
    if (depth_ == 0.0f) return 1.0f;
    const float wave = Oscillator::sine(step_ * static_cast<double>(index) + 0.25);  // cosine
    return 1.0f - depth_ * 0.5f * (1.0f - wave);
}

NoteSound::Vibrato::Vibrato(const Lfo& lfo, double pitch, const ClipTimeline& time) {
    if (!lfo.active()) return;
    const double rate = time.periodic(lfo.rate);
    step_ = time.perSample(rate);
    const double deviationHz = pitch * (std::exp2(lfo.depth / 12.0) - 1.0);
    index_ = deviationHz / (2.0 * std::numbers::pi * rate);
}

double NoteSound::Vibrato::phaseAt(std::int64_t index) const {
    if (index_ == 0.0) return 0.0;
    return index_ * Oscillator::sine(step_ * static_cast<double>(index));
}

void NoteSound::start(const ClipScore& score, std::uint32_t note) {
    score_ = &score;
    note_ = note;
    info_ = &score.notes()[note];
    voice_ = &score.clip().voices[info_->voice];
    const ClipTimeline& time = score.time();
    const Voice& voice = *voice_;
    i_ = 0;
    index_ = info_->first;
    longest_ = score.longest(*info_);
    done_ = longest_ <= 0;
    endless_ = score.runsThroughLoop(voice);
    secondsPerSample_ = 1.0f / static_cast<float>(time.rate);
    tremolo_ = Tremolo(voice.tremolo, time);
    seed_ = score.seedOf(info_->voice);
    tones_.clear();
    if (voice.source == VoiceSource::Bubbles) {
        bubbleSine_ = Oscillator(Waveform::Sine);
    } else if (voice.isTone()) {
        const double detuneRatio = std::exp2(voice.detune / 1200.0);
        for (const float pitch : score.pitches(*info_)) {
            Tone& tone = tones_.emplace_back();
            const double basePitch = endless_ ? time.periodic(pitch) : pitch;
            const double detunedPitch =
                endless_ ? time.periodic(pitch * detuneRatio) : pitch * detuneRatio;
            tone.main = Oscillator(voice.waveform());
            tone.detuned = Oscillator(voice.waveform());
            tone.basePerSample = basePitch / time.rate;
            tone.detunedPerSample = detunedPitch / time.rate;
            tone.vibrato = Vibrato(voice.vibrato, pitch, time);
            tone.vibratoDetuned = Vibrato(voice.vibrato, detunedPitch, time);
        }
        hasDetune_ = voice.detune > 0.0f;
        // The glide multiplies the pitch by the same ratio every sample until it has gone the
        // whole way: exponential in time, like a sung or whistled slide.
        const float sweepTime = voice.sweepTime > 0.0f ? voice.sweepTime : info_->gate;
        glides_ = voice.sweep != 0.0f && !endless_;
        glideFrames_ = std::max<std::int64_t>(1, std::llround(sweepTime * time.rate));
        glideStep_ = glides_ ? std::exp2(voice.sweep / 12.0 / glideFrames_) : 1.0;
    }
    filter_ = AudioFilter();
    const VoiceFilter& shape = voice.filter;
    wobbles_ = shape.enabled && shape.wobble.active();
    if (shape.enabled) {
        wobbleStep_ = time.perSample(time.periodic(shape.wobble.rate));
        // A wobbling cutoff moves in steps of kFilterStep samples counted from the clip's start,
        // the same steps for every note.
        setFilterAt(wobbles_ ? index_ - index_ % kFilterStep : index_);
    }
}

void NoteSound::setFilterAt(std::int64_t index) {
    const VoiceFilter& shape = voice_->filter;
    float cutoff = shape.cutoff;
    if (wobbles_) {
        const float wave = Oscillator::sine(wobbleStep_ * static_cast<double>(index));
        cutoff *= std::exp2(shape.wobble.depth * wave);
    }
    filter_.setup(shape.type, cutoff, shape.q, score_->time().rate);
}

float NoteSound::next() {
    const float in = i_ < info_->count ? sound() : 0.0f;
    float out;
    bool quiet = false;
    if (voice_->filter.enabled) {
        if (wobbles_ && index_ % kFilterStep == 0) setFilterAt(index_);
        out = voice_->gain * filter_.process(in);
        quiet = i_ >= info_->count && filter_.quiet(kInaudible);
    } else {
        out = voice_->gain * in;
    }
    ++i_;
    index_ = score_->time().after(index_);
    done_ = quiet || i_ >= longest_ || index_ < 0;
    return out;
}

// The note's own sound at sample i_, before the filter.
float NoteSound::sound() {
    if (voice_->source == VoiceSource::Bubbles) return bubble();
    if (voice_->isTone()) return tones();
    const float level = endless_ ? 1.0f : voice_->envelope.level(t(), info_->gate);
    float sum = 0.0f;
    sum += noiseAt(seed_, index_) * level * info_->velocity * tremolo_.at(index_);
    return sum;
}

float NoteSound::tones() {
    const float level = endless_ ? 1.0f : voice_->envelope.level(t(), info_->gate);
    float sum = 0.0f;
    for (Tone& tone : tones_) {
        float sample =
            tone.main.next(tone.basePerSample * tone.glide, tone.vibrato.phaseAt(index_));
        if (hasDetune_) {
            sample = 0.5f * (sample + tone.detuned.next(tone.detunedPerSample * tone.glide,
                                                        tone.vibratoDetuned.phaseAt(index_)));
        }
        if (glides_ && i_ < glideFrames_) tone.glide *= glideStep_;
        sum += sample * level * info_->velocity * tremolo_.at(index_);
    }
    return sum;
}

float NoteSound::bubble() {
    const Bubbles& b = voice_->bubbles;
    const int rate = score_->time().rate;
    const double x = static_cast<double>(i_) / info_->bubbleLife;
    const double hz = info_->bubblePitch * std::exp2(b.rise / 12.0 * x);
    const float attack = std::min(1.0f, static_cast<float>(i_) / (0.002f * rate));
    const float fall = static_cast<float>((1.0 - x) * (1.0 - x));
    return bubbleSine_.next(hz / rate) * info_->bubbleAmplitude * attack * fall *
           tremolo_.at(index_);
}

}  // namespace engine
