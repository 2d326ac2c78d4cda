#pragma once
// The particle-system component of one scene object: its play state, its emission clock and its
// live particles, simulated in world space on game time. The look comes from a ParticlePreset
// that the caller passes to advance(), so many systems can share one preset; the system finds
// its preset in the catalogue once and keeps it.
//
// Play state, as the game's scripts see it through isPlaying():
// - play() makes it true at once and restarts emission from time 0; particles still alive from
//   an earlier play carry on, so replaying a burst never makes the old one vanish.
// - stop() makes it false at once and ends emission; live particles finish their life.
// - A looping system stays playing until stop().
// - A non-looping system stays playing until its duration has passed and its last particle has
//   died, so "play unless it is playing" never cuts a burst short.
//
// Emission rule: with rate r, the n-th particle (n = 1, 2, ...) of a play is born at n / r
// seconds, so 10 per second for 1 s gives exactly 10. A burst at time b is emitted by the frame
// whose span [start, end) contains b (in every cycle when looping). Particles born inside a
// frame are moved on by the part of the frame they lived, which keeps streams even at any frame
// rate. Particles that would exceed the preset's maxParticles are not born.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Vec3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticlePreset.h"

namespace engine {

class ParticlePresets;

class ParticleSystem {
public:
    /// Made by the scene loader for an object whose particle system names `presetName`.
    ParticleSystem(std::string presetName, int sortingOrder);
    /// Made for a preset with the preset's own default sorting order.
    explicit ParticleSystem(const ParticlePreset& preset);

    /// Called by game scripts: restarts emission from time 0 and marks the system playing.
    void play();
    /// Called by game scripts: ends emission now; live particles finish their life.
    void stop();
    /// True from play() until stop(), or for a non-looping system until it has finished.
    bool isPlaying() const { return playing_; }
    /// True while new particles may still be born in this play.
    bool isEmitting() const { return emitting_; }

    /// Called once a frame with the frame's game time in seconds (negative counts as 0) and
    /// the emitter object's world position now; `preset` must be the one named by presetName().
    void advance(float dt, Vec3 emitterWorldPosition, const ParticlePreset& preset, Random& random);

    /// The live particles, oldest first, ready for drawing.
    const std::vector<Particle>& particles() const { return particles_; }
    const std::string& presetName() const { return presetName_; }
    /// The preset named by presetName() in `presets`, or null when it has none (or `presets` is
    /// null). Looked up by name the first time, then kept while the catalogue's stamp stays.
    const ParticlePreset* preset(const ParticlePresets* presets) const;

    /// Drawn above sprites of lower order; scripts may change it at any time.
    int sortingOrder = 0;

private:
    // What the simulation needs besides the drawn values; kept beside particles_ index by index.
    struct Motion {
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 0.0f;
        float spin = 0.0f;
        Color tint;
    };

    void ageAndMove(float dt, float gravity);
    void emitDue(double from, double to, Vec3 origin, const ParticlePreset& preset, Random& random);
    void spawn(float age, Vec3 origin, const ParticlePreset& preset, Random& random);
    void refreshLooks(const ParticlePreset& preset);

    std::string presetName_;
    mutable const ParticlePreset* preset_ = nullptr;
    mutable std::uint64_t presetStamp_ = 0;  // of the catalogue preset_ came from; 0: none yet
    bool playing_ = false;
    bool emitting_ = false;
    // Seconds since play(); double so a long-running loop keeps exact frame boundaries.
    double time_ = 0.0;
    std::int64_t rateEmitted_ = 0;
    std::vector<Particle> particles_;
    std::vector<Motion> motion_;
};

}  // namespace engine
