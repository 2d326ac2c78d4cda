#pragma once
// A clip ready to play: its whole samples, or, for a long clip, the plan each voice streams it
// from (ClipStream). Shared: a voice still playing a clip keeps it after the store has let it go.

#include <cstddef>
#include <memory>

#include "engine/audio/ClipSamples.h"
#include "engine/audio/StreamPlan.h"

namespace engine {

struct ReadyClip {
    std::shared_ptr<const ClipSamples> samples;
    std::shared_ptr<const StreamPlan> stream;

    /// False for no clip.
    explicit operator bool() const { return samples != nullptr || stream != nullptr; }
    /// Its length in samples.
    std::size_t frames() const {
        if (samples) return samples->size();
        return stream ? static_cast<std::size_t>(stream->frames()) : 0;
    }
    friend bool operator==(const ReadyClip&, const ReadyClip&) = default;
};

}  // namespace engine
