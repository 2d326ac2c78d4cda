#pragma once
// Seeded random numbers. The generator and its distributions are our own, so a seed gives the
// same numbers on every compiler and standard library, which keeps headless runs repeatable.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    /// Restarts the sequence from a seed.
    void reseed(std::uint64_t seed);
    /// Next raw 64-bit value.
    std::uint64_t next();
    /// Uniform float in [0, 1).
    float value();
    /// Uniform float in [min, max).
    float range(float min, float max) { return min + (max - min) * value(); }
    /// Uniform integer in [min, max) (max exclusive); returns min when the range is empty.
    int range(int min, int max);

private:
    std::uint64_t state_[4] = {};
};

}  // namespace engine
