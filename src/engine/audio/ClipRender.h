#pragma once
// A clip's whole synthesis into a buffer as long as the clip, in steps: note by note, each note
// added into the mix, then the echo, the fades of a one-shot clip and the level. Run through at
// once it is Synth::render; in steps it shares a thread with the frames.

#include <cstdint>
#include <span>

#include "engine/audio/ClipInfo.h"
#include "engine/audio/ClipScore.h"
#include "engine/audio/NoteSound.h"

namespace engine {

class ClipRender {
public:
    /// `out` must hold clipFrames(clip, sampleRate) samples; `clip` must outlive the render.
    /// Throws std::length_error when it does not.
    ClipRender(const ClipInfo& clip, int sampleRate, std::span<float> out);
    // Its sounding note points into its score.
    ClipRender(const ClipRender&) = delete;
    ClipRender& operator=(const ClipRender&) = delete;

    /// Adds about `budget` samples of notes into the mix (at least one sample); true once the
    /// clip is finished: echoed, faded and at its level.
    bool step(std::int64_t budget);

    /// The factor that brings a mix whose peak is `peak` to a clip's level: its volume less
    /// the headroom (Synth::kHeadroom).
    static float scaleFor(float volume, float peak);

private:
    void finish();

    ClipScore score_;
    std::span<float> mix_;
    std::uint32_t next_ = 0;
    NoteSound sound_;
    bool done_ = false;
};

}  // namespace engine
