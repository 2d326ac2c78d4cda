/*
 * Builds a clip's 16-bit samples within one malloc block. The builder lets ClipRender fill the
 * block with floats, then take() narrows them in place, shrinks the block and hands it over.
 * step() must have returned true before take().
 */
#include "engine/audio/ClipSamples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <span>

#include "engine/audio/Synth.h"

namespace engine {

std::int16_t ClipSamples::narrow(float sample) {
    // Clamping lets NaN through and rounding it has no defined result, so it is caught first.
    if (!std::isfinite(sample)) return 0;
    // Scaling by 32767 keeps both ends symmetric: -1 becomes -32767, and 0.5 becomes 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

ClipSamples ClipSamples::render(const ClipInfo& clip, int sampleRate) {
    Builder builder(clip, sampleRate);
    while (!builder.step(std::numeric_limits<std::int64_t>::max())) {
    }
    return builder.take();
}

ClipSamples::Builder::Builder(const ClipInfo& clip, int sampleRate)
    : count_(Synth::length(clip, sampleRate)) {
    // An empty clip leaves render_ unset, which step() reports as finished.
    if (count_ == 0) return;
    block_.reset(static_cast<float*>(std::malloc(count_ * sizeof(float))));
    if (block_ == nullptr) throw std::bad_alloc();
    render_.emplace(clip, sampleRate, std::span<float>(block_.get(), count_));
}

bool ClipSamples::Builder::step(std::int64_t budget) {
    return !render_ || render_->step(budget);
}

ClipSamples ClipSamples::Builder::take() {
    ClipSamples out;
    if (count_ == 0) return out;
    // Sample i goes to bytes 2i and 2i + 1, inside float i / 2, which has been read by then.
    auto* bytes = reinterpret_cast<unsigned char*>(block_.get());
    for (std::size_t i = 0; i < count_; ++i) {
        float sample = 0.0f;
        std::memcpy(&sample, bytes + i * sizeof(float), sizeof sample);
        const std::int16_t narrowed = narrow(sample);
        std::memcpy(bytes + i * sizeof(std::int16_t), &narrowed, sizeof narrowed);
    }
    // Released first because realloc may move the block and free the old address.
    void* block = block_.release();
    // Giving back the second half; should that fail the block simply stays as it is.
    if (void* shrunk = std::realloc(block, count_ * sizeof(std::int16_t))) block = shrunk;
    out.samples_.reset(static_cast<std::int16_t*>(block));
    out.size_ = count_;
    // The render's span still refers to the block given away.
    render_.reset();
    return out;
}

}  // namespace engine
