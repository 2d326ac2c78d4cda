#include "platform/Limiter.h"

#include <cmath>

namespace platform {

namespace {

// The curve flattens out a hair below the ceiling, so that rounding in the gain cannot carry a
// sample past it.
constexpr float kTop = Limiter::kCeiling - 0.001f;
constexpr float kKnee = kTop - Limiter::kThreshold;  // the room between the knee and the top
// A reduction smaller than this is dropped (a step of a ten-thousandth of a decibel), so a
// recovered limiter passes sound exactly again instead of creeping towards it for ever.
constexpr float kRecovered = 1e-5f;

/// The gain that bends a sample of this size onto the soft curve: 1 up to the threshold, then a
/// tanh that leaves the straight line with its slope and flattens out just under the ceiling.
float wantedGain(float level) {
    if (!(level > Limiter::kThreshold)) return 1.0f;  // NaN too: it must not poison the gain
    const float bent =
        Limiter::kThreshold + kKnee * std::tanh((level - Limiter::kThreshold) / kKnee);
    return bent / level;
}

}  // namespace

void Limiter::setSampleRate(int sampleRate) {
    const double samples = kReleaseSeconds * (sampleRate > 0 ? sampleRate : 44100);
    keep_ = static_cast<float>(std::exp(-1.0 / samples));
}

void Limiter::process(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const float wanted = 1.0f - wantedGain(std::fabs(samples[i]));
        if (wanted > reduction_) {
            reduction_ = wanted;  // at once: without look-ahead this sample is the first chance
        } else {
            reduction_ = wanted + (reduction_ - wanted) * keep_;
            if (wanted == 0.0f && reduction_ < kRecovered) reduction_ = 0.0f;
        }
        samples[i] *= 1.0f - reduction_;  // exact while nothing is held back
    }
}

}  // namespace platform
