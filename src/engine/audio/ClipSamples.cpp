#include "engine/audio/ClipSamples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <span>

#include "engine/audio/Synth.h"

namespace engine {

std::int16_t ClipSamples::narrow(float sample) {
    if (!std::isfinite(sample)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

ClipSamples ClipSamples::render(const ClipInfo& clip, int sampleRate) {
    ClipSamples out;
    const std::size_t count = Synth::length(clip, sampleRate);
    if (count == 0) return out;
    void* block = std::malloc(count * sizeof(float));
    if (block == nullptr) throw std::bad_alloc();
    Synth::render(clip, sampleRate, std::span<float>(static_cast<float*>(block), count));
    // Sample i goes to bytes 2i and 2i + 1, inside float i / 2, which has been read by then.
    auto* bytes = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < count; ++i) {
        float sample = 0.0f;
        std::memcpy(&sample, bytes + i * sizeof(float), sizeof sample);
        const std::int16_t narrowed = narrow(sample);
        std::memcpy(bytes + i * sizeof(std::int16_t), &narrowed, sizeof narrowed);
    }
    // Giving back the second half; should that fail the block simply stays as it is.
    if (void* shrunk = std::realloc(block, count * sizeof(std::int16_t))) block = shrunk;
    out.samples_.reset(static_cast<std::int16_t*>(block));
    out.size_ = count;
    return out;
}

}  // namespace engine
