#pragma once
// The soft edges of a one-shot clip: it fades in over 3 ms and out over 20 ms so it never
// clicks, each fade at most half the clip.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

class EdgeFade {
public:
    EdgeFade(std::int64_t frames, int rate)
        : frames_(frames),
          in_(std::min<std::int64_t>(frames / 2, std::llround(kInSeconds * rate))),
          out_(std::min<std::int64_t>(frames / 2, std::llround(kOutSeconds * rate))) {}

    /// True when sample `k` lies in one of the fades.
    bool touches(std::int64_t k) const { return k < in_ || k >= frames_ - out_; }
    /// Sample `k` of the clip, of value `y`, faded.
    float apply(std::int64_t k, float y) const {
        if (k < in_) return y * ramp(static_cast<double>(k) / in_);
        if (k >= frames_ - out_) return y * ramp(static_cast<double>(frames_ - 1 - k) / out_);
        return y;
    }
    std::int64_t in() const { return in_; }
    std::int64_t out() const { return out_; }

private:
    static constexpr double kInSeconds = 0.003;
    static constexpr double kOutSeconds = 0.020;
    static float ramp(double x) {
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }

    std::int64_t frames_;
    std::int64_t in_;
    std::int64_t out_;
};

}  // namespace engine
