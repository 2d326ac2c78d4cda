#pragma once
// One note of a clip as it sounds, a sample at a time: its tones, noise or bubble, shaped by its
// envelope and wobbles, through its voice's filter and gain, wrapping round a loop. The filter
// is linear, so the notes can each be filtered on their own and summed; a note goes on after
// its sound while its filter still rings.
//
// A note can be restarted in place for another note of the same clip, keeping its storage, so
// a stream that plays a clip allocates nothing once it has begun.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/ClipScore.h"
#include "engine/audio/Oscillator.h"

namespace engine {

class NoteSound {
public:
    /// Starts note `note` of `score` at its first sample; `score` must outlive the sound.
    void start(const ClipScore& score, std::uint32_t note);
    /// Makes room for chords of up to `pitches` pitches, so that starting one allocates nothing.
    void reserve(std::size_t pitches) { tones_.reserve(pitches); }

    /// Its place in the score's mixing order.
    std::uint32_t note() const { return note_; }
    /// Clip index of the sample next() gives.
    std::int64_t index() const { return index_; }
    /// True once it adds nothing more.
    bool done() const { return done_; }
    /// What the note adds to the mix at index(); then it moves on a sample.
    float next();

private:
    // Loudness wobble, 1 at its top; periodic at the clip's loop when the clip loops.
    class Tremolo {
    public:
        Tremolo() = default;
        Tremolo(const Lfo& lfo, const ClipTimeline& time);
        float at(std::int64_t index) const;

    private:
        float depth_ = 0.0f;
        double step_ = 0.0;  // cycles per sample
    };
    // Vibrato as phase modulation, not frequency modulation: the wobble then adds nothing to the
    // phase over a whole period, which is what keeps a looping tone's cycles whole.
    class Vibrato {
    public:
        Vibrato() = default;
        Vibrato(const Lfo& lfo, double pitch, const ClipTimeline& time);
        double phaseAt(std::int64_t index) const;

    private:
        double step_ = 0.0;   // cycles per sample
        double index_ = 0.0;  // modulation depth in cycles
    };
    // One pitch of a chord, with its slightly sharp copy.
    struct Tone {
        Oscillator main{Waveform::Sine};
        Oscillator detuned{Waveform::Sine};
        double basePerSample = 0.0;
        double detunedPerSample = 0.0;
        double glide = 1.0;
        Vibrato vibrato;
        Vibrato vibratoDetuned;
    };

    // Seconds since the note began, as the envelope reads them.
    float t() const { return static_cast<float>(i_) * secondsPerSample_; }
    float sound();
    float tones();
    float bubble();
    void setFilterAt(std::int64_t index);

    const ClipScore* score_ = nullptr;
    const Voice* voice_ = nullptr;
    const ClipScore::Note* info_ = nullptr;
    std::uint32_t note_ = 0;
    std::int64_t i_ = 0;  // samples given so far
    std::int64_t index_ = 0;
    std::int64_t longest_ = 0;
    bool done_ = true;

    bool endless_ = false;
    float secondsPerSample_ = 0.0f;
    Tremolo tremolo_;
    std::vector<Tone> tones_;
    bool hasDetune_ = false;
    bool glides_ = false;
    std::int64_t glideFrames_ = 1;
    double glideStep_ = 1.0;
    std::uint64_t seed_ = 0;
    Oscillator bubbleSine_{Waveform::Sine};

    AudioFilter filter_;
    bool wobbles_ = false;
    double wobbleStep_ = 0.0;
};

}  // namespace engine
