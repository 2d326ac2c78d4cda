#pragma once
// Every note of a clip placed on its timeline: where it starts, how long it sounds and what it
// plays, in the order the synthesiser adds the notes up (voice by voice, each voice's notes in
// their order). Rendering a clip whole and streaming it in pieces both read it, so both add the
// same numbers in the same order and give the same samples.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/ClipInfo.h"

namespace engine {

/// round(lengthSeconds * sampleRate): how many samples the clip has (0 for a bad rate).
std::size_t clipFrames(const ClipInfo& clip, int sampleRate);

/// Where the samples of a clip lie: its length in samples and whether it wraps around.
struct ClipTimeline {
    int rate = 44100;
    std::int64_t frames = 0;
    bool loop = false;

    double seconds() const { return static_cast<double>(frames) / rate; }
    /// Nudges a rate to whole cycles per loop so the signal is periodic with the clip.
    double periodic(double hz) const {
        if (!loop || hz <= 0.0) return hz;
        const double cycles = std::max(1.0, std::round(hz * seconds()));
        return cycles / seconds();
    }
    /// The sample index a note starting at `index` writes to first, or -1 past the end of a
    /// one-shot clip.
    std::int64_t place(std::int64_t index) const {
        if (loop) return ((index % frames) + frames) % frames;
        return index < frames ? index : -1;
    }
    /// The index after `index`: wraps in a loop, -1 past the end of a one-shot clip.
    std::int64_t after(std::int64_t index) const {
        if (++index < frames) return index;
        return loop ? 0 : -1;
    }
    /// Cycles per sample of a wobble at `hz`.
    double perSample(double hz) const { return hz / rate; }
};

class ClipScore {
public:
    struct Note {
        std::uint32_t voice = 0;
        /// Clip index of its first sample.
        std::int64_t first = 0;
        /// Samples of its sound before the voice's filter, release included.
        std::int64_t count = 0;
        /// Tones and noise: seconds held, loudness and (tones) the chord's pitches.
        float gate = 0.0f;
        float velocity = 1.0f;
        std::uint32_t pitchBegin = 0;
        std::uint32_t pitchCount = 0;
        /// Bubbles: the starting pitch (Hz), loudness and a whole bubble's life in samples.
        double bubblePitch = 0.0;
        float bubbleAmplitude = 0.0f;
        std::int64_t bubbleLife = 1;
    };

    /// A filter rings on after its note until it is inaudible, and never longer than this.
    static constexpr double kLongestRingSeconds = 10.0;

    /// `clip` must outlive the score. A bad rate or an empty clip gives no notes.
    ClipScore(const ClipInfo& clip, int sampleRate);

    const ClipInfo& clip() const { return *clip_; }
    const ClipTimeline& time() const { return time_; }
    /// In mixing order.
    const std::vector<Note>& notes() const { return notes_; }
    /// Indices into notes() in the order of their first samples (mixing order among equals).
    const std::vector<std::uint32_t>& byStart() const { return byStart_; }
    std::span<const float> pitches(const Note& note) const {
        return {pitches_.data() + note.pitchBegin, note.pitchCount};
    }
    /// The noise and bubbles of each voice are seeded from the clip's seed and the voice's place.
    std::uint64_t seedOf(std::uint32_t voice) const;
    /// The most samples the note can add to the mix: its sound, and its filter's ringing.
    std::int64_t longest(const Note& note) const;
    /// The most pitches any one note has.
    std::size_t mostPitches() const { return mostPitches_; }
    /// A voice without an end of its own in a looping clip: it simply sounds through the loop.
    bool runsThroughLoop(const Voice& voice) const;

private:
    void addBubbles(std::uint32_t v);
    void addEvents(std::uint32_t v);

    const ClipInfo* clip_;
    ClipTimeline time_;
    std::vector<Note> notes_;
    std::vector<float> pitches_;
    std::vector<std::uint32_t> byStart_;
    std::size_t mostPitches_ = 0;
};

}  // namespace engine
