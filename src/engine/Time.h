#pragma once
// Game time: advances by the frame duration, so everything timed in the game repeats exactly
// when the frame durations repeat.
//
// One time base. Game time is counted in whole ticks of 1/72000 s. Every duration the engine is
// given (a frame, a delay, a routine's wait, a tween's time and delay, the physics step) is
// rounded to the nearest tick once, where it comes in; from then on time is only added up and
// compared as integers, so nothing drifts and no part of the engine needs a tolerance of its own.
// 72000 a second makes the frames of the usual rates (10, 24, 25, 30, 50, 60, 72, 90, 120, 144 and
// 240 a second) and every whole millisecond a whole number of ticks, and a tick (about 14 us) is
// coarse enough that a duration held in a float (under about two minutes) rounds back to exactly
// the ticks it stands for.
// So something requested at game time T for D seconds happens in the first frame whose time is
// at least T + D, whether it is a delayed call, a routine's wait or a tween, at every frame
// duration; the physics steps fall every 0.02 s of the same count.

#include <cmath>
#include <cstdint>

namespace engine {

/// A duration or a moment of game time in ticks.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 72000;

/// Seconds to ticks, to the nearest tick; zero for negative or NaN, capped far beyond any game.
inline Ticks toTicks(double seconds) {
    constexpr double kLongest = 1e12;  // about 30000 years: "never", without overflowing on sums
    if (!(seconds > 0.0)) return 0;
    if (seconds > kLongest) seconds = kLongest;
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

/// Ticks to seconds.
inline double toSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

class Time {
public:
    /// Seconds of game time since the engine started.
    double now() const { return toSeconds(now_); }
    /// The same moment in ticks: what delayed calls, routines, tweens and physics count in.
    Ticks ticks() const { return now_; }
    /// Duration of the current frame in seconds (rounded to the tick).
    float deltaTime() const { return static_cast<float>(toSeconds(delta_)); }
    /// Duration of the current frame in ticks.
    Ticks deltaTicks() const { return delta_; }
    /// Frames run so far (the current one included once it has begun).
    std::int64_t frameCount() const { return frames_; }
    /// Ticks the engine has run, the stretches in which the game was paused included (what a
    /// replay's `wait` counts, so it can wait through a full-screen ad).
    Ticks runningTicks() const { return running_; }

    /// Called by the engine at the start of a frame of `dt` seconds; in a paused frame game
    /// time stands still and only the running time goes on.
    void beginFrame(double dt, bool paused = false) {
        delta_ = toTicks(dt);
        running_ += delta_;
        if (!paused) now_ += delta_;
        ++frames_;
    }

private:
    Ticks now_ = 0;
    Ticks running_ = 0;
    Ticks delta_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace engine
