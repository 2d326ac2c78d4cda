#include "platform/FramePacer.h"

namespace platform {

namespace {
constexpr double kUnknownRefreshHz = 60.0;
// Presents watched before a promised vsync is judged, and how many of them may come sooner than
// half a frame: a vsync that holds lets hardly any through.
constexpr int kWatched = 60;
constexpr int kMostTooSoon = kWatched / 2;

FramePacer::Clock::duration periodOf(double hz) {
    if (!(hz > 0.0)) hz = kUnknownRefreshHz;
    return std::chrono::duration_cast<FramePacer::Clock::duration>(
        std::chrono::duration<double>(1.0 / hz));
}
}  // namespace

FramePacer::FramePacer(double refreshHz, bool vsync)
    : period_(periodOf(refreshHz)), pacing_(!vsync) {}

void FramePacer::setRefresh(double refreshHz) {
    period_ = periodOf(refreshHz);
}

FramePacer::Clock::duration FramePacer::afterPresent(Clock::time_point now) {
    if (!started_) {  // when this frame began is not known: the next one begins now
        started_ = true;
        last_ = next_ = now;
        return Clock::duration::zero();
    }
    if (!pacing_) {
        if (now - last_ < period_ / 2) ++tooSoon_;
        last_ = now;
        if (++watched_ < kWatched) return Clock::duration::zero();
        pacing_ = tooSoon_ > kMostTooSoon;
        watched_ = tooSoon_ = 0;
        if (!pacing_) return Clock::duration::zero();
        next_ = now;
    }
    last_ = now;
    // One frame after the last one began; after a long frame, from now, without hurrying to
    // catch up the frames that were missed.
    next_ += period_;
    if (next_ < now) next_ = now;
    return next_ - now;
}

}  // namespace platform
