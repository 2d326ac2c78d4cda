#pragma once
// A band-limited tone oscillator. The phase is kept in cycles (double) so that long clips keep
// their pitch exactly and a loop whose tone makes whole cycles joins without a step.
//
// The per-sample functions live here, inline, because they run millions of times per clip.

#include <array>
#include <cstdint>

namespace engine {

namespace detail {

inline constexpr int kSineTableSize = 4096;

// Built at compile time (a Taylor series in double precision, exact to far below float's
// resolution) so reading it needs no initialisation check and no call in the sample loop.
constexpr std::array<float, kSineTableSize + 1> makeSineTable() {
    constexpr double kPi = 3.14159265358979323846;
    std::array<float, kSineTableSize + 1> table{};
    for (int i = 0; i <= kSineTableSize; ++i) {
        double x = 2.0 * kPi * i / kSineTableSize;
        if (x > kPi) x -= 2.0 * kPi;
        double term = x;
        double sum = x;
        for (int n = 1; n < 30; ++n) {
            term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
            sum += term;
        }
        table[i] = static_cast<float>(sum);
    }
    return table;
}

inline constexpr std::array<float, kSineTableSize + 1> kSineTable = makeSineTable();

}  // namespace detail

enum class Waveform { Sine, Triangle, Square, Saw };

class Oscillator {
public:
    explicit Oscillator(Waveform wave) : wave_(wave) {}

    /// Called once per output sample: returns the sample at the current phase (shifted by
    /// `phaseOffset` cycles, for vibrato) and then advances by `cyclesPerSample` (Hz / rate).
    float next(double cyclesPerSample, double phaseOffset = 0.0) {
        const float out = shape(wave_, phase_ + phaseOffset, cyclesPerSample);
        // The phase is the one value carried from sample to sample, so its update is kept to
        // an add and a rarely taken subtract rather than a full wrap.
        phase_ += cyclesPerSample;
        if (phase_ >= 1.0) phase_ = phase_ < 2.0 ? phase_ - 1.0 : wrap(phase_);
        return out;
    }

    /// The waveform's value at `phase` cycles; `cyclesPerSample` sets how much the edges of the
    /// square and saw are rounded off to keep them free of aliasing. Every waveform starts at
    /// zero on its way up (the square in the middle of its rising edge).
    static float shape(Waveform wave, double phase, double cyclesPerSample) {
        const double p = wrap(phase);
        const double dt = cyclesPerSample < 0.0 ? -cyclesPerSample : cyclesPerSample;
        switch (wave) {
            case Waveform::Sine:
                return sine(p);
            case Waveform::Triangle: {
                // Shifted by a quarter cycle so it starts at zero on its way up.
                const double q = (p < 0.25 ? p + 0.75 : p - 0.25) - 0.5;
                return static_cast<float>(4.0 * (q < 0.0 ? -q : q) - 1.0);
            }
            case Waveform::Square: {
                const float naive = p < 0.5 ? 1.0f : -1.0f;
                return naive + polyBlep(p, dt) - polyBlep(p < 0.5 ? p + 0.5 : p - 0.5, dt);
            }
            case Waveform::Saw: {
                // Shifted by half a cycle so it starts at zero; the jump sits mid-cycle.
                const double q = p < 0.5 ? p + 0.5 : p - 0.5;
                return static_cast<float>(2.0 * q - 1.0) - polyBlep(q, dt);
            }
        }
        return 0.0f;
    }

    /// Sine of `phase` cycles from a lookup table; several times faster than std::sin and
    /// accurate to about 1e-6.
    static float sine(double phase) {
        const double pos = wrap(phase) * detail::kSineTableSize;
        const int i = static_cast<int>(pos);
        const float frac = static_cast<float>(pos - i);
        const auto& t = detail::kSineTable;
        return t[i] + (t[i + 1] - t[i]) * frac;
    }

    /// Fractional part of a phase, in [0, 1). Cheaper than std::floor, which is a library call
    /// on plain x86-64.
    static double wrap(double phase) {
        if (phase >= 0.0 && phase < 1.0) return phase;
        double w = phase - static_cast<double>(static_cast<std::int64_t>(phase));
        if (w < 0.0) w += 1.0;
        return w >= 1.0 ? 0.0 : w;
    }

private:
    // Polynomial correction that rounds off a unit step at phase 0 over one sample on each
    // side; subtracting it from a naive edge removes most of the aliasing that makes raw edges
    // sound harsh.
    static float polyBlep(double t, double dt) {
        if (dt <= 0.0) return 0.0f;
        if (dt > 0.5) dt = 0.5;
        if (t < dt) {
            const double x = t / dt;
            return static_cast<float>(x + x - x * x - 1.0);
        }
        if (t > 1.0 - dt) {
            const double x = (t - 1.0) / dt;
            return static_cast<float>(x * x + x + x + 1.0);
        }
        return 0.0f;
    }

    Waveform wave_;
    double phase_ = 0.0;
};

}  // namespace engine
