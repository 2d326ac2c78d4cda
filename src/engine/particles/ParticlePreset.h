#pragma once
// The look and behaviour of one kind of particle effect, as read from data/particles.json.
// A preset is shared by every particle system that names it; it holds no per-system state.

#include <string>
#include <vector>

#include "engine/Color.h"

namespace engine {

/// A closed interval that each new particle draws a value from.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr bool operator==(const FloatRange&) const = default;
};

/// A number of particles emitted at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// A size multiplier at `t`, the fraction 0..1 of a particle's life.
struct SizeKey {
    float t = 0.0f;
    float multiplier = 1.0f;
};

/// A colour at `t`, the fraction 0..1 of a particle's life.
struct ColorKey {
    float t = 0.0f;
    Color color;
};

struct ParticlePreset {
    std::string name;
    /// Name of the sprite each particle is drawn with; the renderer resolves it.
    std::string sprite;

    /// Continuous emission in particles per second (0 for bursts only).
    float rate = 0.0f;
    std::vector<ParticleBurst> bursts;
    /// Length of one cycle in seconds; a non-looping system stops emitting after one cycle.
    float duration = 1.0f;
    bool looping = false;

    /// Seconds each particle lives.
    FloatRange lifetime{1.0f, 1.0f};
    /// Start speed in world units per second.
    FloatRange speed{1.0f, 1.0f};
    /// Centre of the emission cone in degrees in the xy plane: 0 = +x, 90 = up, -90 = down.
    float direction = 90.0f;
    /// Full width of the emission cone in degrees; particles leave within direction +- spread / 2.
    float spread = 0.0f;
    /// Vertical acceleration in world units per second squared; negative pulls down.
    float gravity = 0.0f;

    /// Start size in world units.
    FloatRange size{0.1f, 0.1f};
    /// Multiplier of the start size over life; never empty once loaded.
    std::vector<SizeKey> sizeOverLife{{0.0f, 1.0f}};
    /// Colour over life; never empty once loaded.
    std::vector<ColorKey> colorOverLife{{0.0f, Color::white()}};
    /// Each particle picks one of these at birth and multiplies its colour by it (white if empty).
    std::vector<Color> tints;

    /// Start rotation in degrees.
    FloatRange rotation{0.0f, 0.0f};
    /// Spin in degrees per second.
    FloatRange rotationSpeed{0.0f, 0.0f};

    /// The most particles one system of this preset keeps alive; further ones are not emitted.
    int maxParticles = 100;
    /// Sorting order a system gets when the scene does not set one.
    int sortingOrder = 0;

    /// Size multiplier at life fraction t (0..1), interpolated linearly between keys.
    float sizeAt(float t) const;
    /// Colour at life fraction t (0..1), interpolated linearly between keys.
    Color colorAt(float t) const;
    /// The farthest a particle gets from where it was born (world units), from its speeds, its
    /// cone and gravity over the longest life.
    float reach() const;
};

/// How far a burst's particles go with calm motion on: no further than a small item is wide
/// from its middle, so a burst stays at the thing it celebrates.
inline constexpr float kCalmBurstReach = 0.45f;

/// The same burst with calm motion: its speeds and gravity scaled down until no particle goes
/// further than kCalmBurstReach, and spinning at a third. It draws the same random numbers, so
/// whatever else draws from them plays the same. A looping stream (water, soap, bubbles) shows
/// the game's work, not a celebration, and is returned as it is.
ParticlePreset calmed(const ParticlePreset& preset);

}  // namespace engine
