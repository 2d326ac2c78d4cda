#pragma once
// Turns a clip's description into samples. Stateless and thread-safe: the music can render on a
// worker thread while the effects render on the main one. The work is done by ClipRender (the
// whole clip, in steps if need be) and ClipStream (a long clip in pieces as it plays), from the
// clip's ClipScore; both give the same samples.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/ClipInfo.h"

namespace engine {

class Synth {
public:
    /// Share of full scale a clip with volume 1 peaks at; the rest is headroom.
    static constexpr float kHeadroom = 0.89f;

    /// Called at start-up for each clip. Returns round(lengthSeconds * sampleRate) mono samples
    /// in -1..1 whose peak is volume * kHeadroom (silence stays silence). A looping clip is
    /// rendered as one period of an endless signal: its tones make whole cycles, its wobbles whole
    /// periods, and notes and echoes ringing past the end come back in at the start, so the last
    /// sample leads into the first like any two neighbours. A one-shot clip fades in over 3 ms
    /// and out over 20 ms so it never clicks. Besides the samples it returns it needs memory for
    /// the list of its notes only, so a long tune costs little more than its own length.
    static std::vector<float> render(const ClipInfo& clip, int sampleRate);
    /// The same into `out`, which must hold length(clip, sampleRate) samples.
    /// Throws std::length_error when it does not.
    static void render(const ClipInfo& clip, int sampleRate, std::span<float> out);
    /// round(lengthSeconds * sampleRate): how many samples the clip has (0 for a bad rate).
    static std::size_t length(const ClipInfo& clip, int sampleRate);
};

}  // namespace engine
