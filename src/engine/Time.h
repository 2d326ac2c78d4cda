#pragma once
// Game time: advances by the frame duration, so everything timed in the game repeats exactly
// when the frame durations repeat.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Seconds of game time since the engine started.
    double now() const { return now_; }
    /// Duration of the current frame in seconds.
    float deltaTime() const { return delta_; }
    /// Frames run so far (the current one included once it has begun).
    std::int64_t frameCount() const { return frames_; }

    /// Called by the engine at the start of a frame.
    void beginFrame(float dt) {
        delta_ = dt;
        now_ += dt;
        ++frames_;
    }

private:
    double now_ = 0.0;
    float delta_ = 0.0f;
    std::int64_t frames_ = 0;
};

}  // namespace engine
