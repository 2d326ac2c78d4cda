/*
 * Renders a whole clip in one call: the vector overload allocates the buffer from length() and
 * fills it through the span overload.
 */
#include "engine/audio/Synth.h"

#include <cstdint>
#include <limits>

#include "engine/audio/ClipRender.h"
#include "engine/audio/ClipScore.h"

namespace engine {

std::size_t Synth::length(const ClipInfo& clip, int sampleRate) {
    return clipFrames(clip, sampleRate);
}

std::vector<float> Synth::render(const ClipInfo& clip, int sampleRate) {
    std::vector<float> mix(length(clip, sampleRate));
    render(clip, sampleRate, mix);
    return mix;
}

void Synth::render(const ClipInfo& clip, int sampleRate, std::span<float> mix) {
    ClipRender render(clip, sampleRate, mix);
    // An unlimited budget per step; the loop repeats until step() returns true.
    while (!render.step(std::numeric_limits<std::int64_t>::max())) {
    }
}

}  // namespace engine
