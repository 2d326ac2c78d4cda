/*
 * Computes an echo's repeats from two ring buffers of one delay's length, one for the dry mix and
 * one for the repeats.
 */
#include "engine/audio/EchoLine.h"

#include <cmath>

namespace engine {

EchoLine::EchoLine(const Echo& echo, const ClipTimeline& time) {
    const auto delay = std::llround(echo.delay * time.rate);
    if (delay <= 0 || delay >= time.frames || echo.mix <= 0.0f) return;
    delay_ = delay;
    feedback_ = echo.feedback;
    mix_ = echo.mix;
    loop_ = time.loop;
    if (loop_ && feedback_ > 0.0f) {
        // Counts the repeats until the level falls to 1e-6: feedback 0.5 needs about 19.9, so a
        // delay of a quarter of the clip adds 5 rounds.
        const double repeatsToFade = std::log(1e-6) / std::log(echo.feedback);
        rounds_ += static_cast<int>(std::ceil(repeatsToFade * delay_ / time.frames));
    }
    repeats_.assign(static_cast<std::size_t>(delay_), 0.0f);
    dry_.assign(static_cast<std::size_t>(delay_), 0.0f);
}

float EchoLine::wet(std::int64_t i, float dry, const float* dryEnd) {
    const auto slot = static_cast<std::size_t>(t_ % delay_);
    float wet = 0.0f;
    if (i >= delay_) {
        wet = dry_[slot] + feedback_ * repeats_[slot];
    } else if (loop_) {
        // In the first round dry_ still holds zeros, so the end of the clip is read from dryEnd.
        wet = dryEnd[i] + feedback_ * repeats_[slot];
    }
    repeats_[slot] = wet;
    dry_[slot] = dry;
    ++t_;
    return wet;
}

}  // namespace engine
