#include "engine/audio/AudioFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void AudioFilter::setup(FilterType type, float cutoffHz, float q, int sampleRate) {
    type_ = type;
    // Past about 0.45 of the sample rate the prewarped gain runs away.
    const float nyquistSafe = 0.45f * static_cast<float>(sampleRate);
    const float fc = std::clamp(cutoffHz, 10.0f, nyquistSafe);
    const float g = std::tan(std::numbers::pi_v<float> * fc / static_cast<float>(sampleRate));
    k_ = 1.0f / std::max(q, 0.1f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float AudioFilter::process(float input) {
    // Most note voices are silent between notes; a filter at rest stays at rest.
    if (input == 0.0f && ic1_ == 0.0f && ic2_ == 0.0f) return 0.0f;
    const float v3 = input - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    // A filter left ringing in silence decays into denormal floats, which are a hundred times
    // slower to compute with; far below hearing, snap them to zero.
    if (std::fabs(ic1_) < 1e-20f) ic1_ = 0.0f;
    if (std::fabs(ic2_) < 1e-20f) ic2_ = 0.0f;
    switch (type_) {
        case FilterType::Lowpass:
            return v2;
        case FilterType::Highpass:
            return input - k_ * v1 - v2;
        case FilterType::Bandpass:
            return k_ * v1;
    }
    return v2;
}

}  // namespace engine
