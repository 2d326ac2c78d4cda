#pragma once
// Keeps a window's frames at the display's rate. With vsync the present itself waits for the
// display and the pacer stays out of the way; without it (SDL's dummy and software drivers, some
// compositors and drivers that ignore the request) a loop would draw as fast as it can and take
// a whole core, so the pacer has it sleep for the rest of each frame. It watches the presents:
// a promised vsync that does not hold them back is not trusted.

#include <chrono>

namespace platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// `refreshHz`: the display's rate (0 or less when unknown: 60). `vsync`: whether the
    /// renderer says its presents wait for the display.
    FramePacer(double refreshHz, bool vsync);

    /// Called right after each present with the time then: how long to sleep before the next
    /// frame begins (zero while presents keep the pace themselves).
    Clock::duration afterPresent(Clock::time_point now);
    /// Called when the loop did not present for a while (a pause): the next frame starts afresh.
    void restart() { started_ = false; }
    /// Called when the window moves to a display of another rate.
    void setRefresh(double refreshHz);

    Clock::duration period() const { return period_; }
    /// True once the pacer sleeps for the frames (no vsync, or one that does not hold).
    bool pacing() const { return pacing_; }

private:
    Clock::duration period_;
    bool pacing_;
    bool started_ = false;
    Clock::time_point last_;  // the last present
    Clock::time_point next_;  // when the next frame should begin, while pacing
    int watched_ = 0;         // presents watched for a vsync that holds them
    int tooSoon_ = 0;         // of those, the ones that came much sooner than a frame
};

}  // namespace platform
