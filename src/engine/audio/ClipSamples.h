#pragma once
// One clip as the mixer plays it: mono 16-bit samples. The clip is synthesised in floats into
// its own buffer and narrowed there, so its samples never exist twice.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/audio/ClipInfo.h"
#include "engine/audio/ClipRender.h"

namespace engine {

class ClipSamples {
    struct Free {
        void operator()(void* block) const { std::free(block); }
    };

public:
    /// Called on a worker when the clip is needed: synthesises it at `sampleRate` Hz.
    static ClipSamples render(const ClipInfo& clip, int sampleRate);

    /// The same synthesis in steps, for a thread that also runs the frames.
    class Builder {
    public:
        /// `clip` must outlive the builder.
        Builder(const ClipInfo& clip, int sampleRate);
        /// Does about `budget` samples of synthesis; true once the clip is ready to take.
        bool step(std::int64_t budget);
        /// The samples, once step() has returned true; called once.
        ClipSamples take();

    private:
        std::unique_ptr<float, Free> block_;
        std::size_t count_ = 0;
        std::optional<ClipRender> render_;
    };

    /// A sample of the synthesiser (-1..1) as a 16-bit one; out of range and non-finite values,
    /// which the synthesiser never gives, are held to the nearest end and to silence.
    static std::int16_t narrow(float sample);

    const std::int16_t* data() const { return samples_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::unique_ptr<std::int16_t, Free> samples_;
    std::size_t size_ = 0;
};

}  // namespace engine
