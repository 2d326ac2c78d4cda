#pragma once
// Holds the mix a decibel inside full scale without the hard edge of a clip, so that two chimes
// landing together still sound like two chimes, and no speaker is driven to its very top.
// Plain C++ so it is tested without a device.

#include <cstddef>

namespace platform {

/// A peak limiter with a soft knee and no look-ahead. Below `kThreshold` a sample passes exactly
/// as it came; above it the level is bent smoothly towards `kCeiling`, which it never passes.
/// The gain that does this falls at once, on the sample that needs it, and climbs back slowly,
/// so a loud moment lowers the sound for a breath rather than letting it throb with the music.
class Limiter {
public:
    /// Where the knee starts: a sample of at most this size is never touched.
    static constexpr float kThreshold = 0.7f;
    /// The most any sample reaches: a little over a decibel under full scale (-1 dBFS is 0.891).
    static constexpr float kCeiling = 0.88f;
    /// How long the gain takes to win back about two thirds of what it gave up.
    static constexpr float kReleaseSeconds = 0.25f;

    explicit Limiter(int sampleRate) { setSampleRate(sampleRate); }

    /// Called when the device settles on its rate, before it asks for sound.
    void setSampleRate(int sampleRate);
    /// Called on every mixed buffer: limits `count` samples in place.
    void process(float* samples, std::size_t count);
    /// The gain applied to the last sample: 1 when nothing has been held back lately.
    float gain() const { return 1.0f - reduction_; }

private:
    // What is held back, 1 minus the gain: kept this way round because it shrinks towards 0 in
    // fine steps, where a gain just under 1 would stall a rounding step short of it.
    float reduction_ = 0.0f;
    float keep_ = 0.0f;  // the share of the reduction still held one sample later
};

}  // namespace platform
