#pragma once
// A resonant state-variable filter (trapezoidal form) that stays stable while its cutoff moves,
// used to shape noise into hiss, splash and rumble and to soften bright tones.

#include <cmath>

namespace engine {

enum class FilterType { Lowpass, Highpass, Bandpass };

class AudioFilter {
public:
    /// Called whenever the cutoff (Hz) or resonance changes; keeps the filter's memory so a
    /// moving cutoff does not click. `q` is 0.707 for a plain response, higher rings more.
    void setup(FilterType type, float cutoffHz, float q, int sampleRate);

    /// Called once per sample; returns the filtered sample. The band-pass output has unit gain
    /// at its centre frequency.
    float process(float input);

    /// Forgets the filter's memory (as if it had heard silence forever).
    void reset() { ic1_ = ic2_ = 0.0f; }

    /// True when what the filter would still ring with, fed silence, stays below `level`.
    bool quiet(float level) const { return std::fabs(ic1_) + std::fabs(ic2_) < level; }

private:
    FilterType type_ = FilterType::Lowpass;
    float k_ = 1.414f;
    float a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace engine
