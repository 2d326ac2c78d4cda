/*
 * Simulates the particles of one emitter in two parallel arrays, particles_ for drawing and
 * motion_ for what moves them; index i is the same particle in both. Each advance moves the living
 * particles, spawns those that fell due during the frame, and then works out sizes and colours.
 * New particles start with the age they have reached by the frame's end, so emission does not
 * bunch up at frame boundaries. play restarts the emission clock and stop ends emission, but
 * neither removes particles, which live on as long as advance is called.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particles/ParticlePresets.h"

namespace engine {

namespace {

// Accumulated frame times carry rounding noise; without this slack the 10th particle of
// "10 per second for 1 s" could slip to the next frame.
constexpr double kEmissionSlack = 1e-4;

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ParticleSystem::ParticleSystem(std::string presetName, int sortingOrder)
    : sortingOrder(sortingOrder), presetName_(std::move(presetName)) {}

ParticleSystem::ParticleSystem(const ParticlePreset& preset)
    : ParticleSystem(preset.name, preset.sortingOrder) {}

const ParticlePreset* ParticleSystem::preset(const ParticlePresets* presets) const {
    if (presets == nullptr) return nullptr;
    // The name is looked up again only when the stamp differs, and a failed lookup is remembered
    // in the same way.
    if (presetStamp_ != presets->stamp()) {
        preset_ = presets->find(presetName_);
        presetStamp_ = presets->stamp();
    }
    return preset_;
}

void ParticleSystem::play() {
    playing_ = true;
    emitting_ = true;
    time_ = 0.0;
    rateEmitted_ = 0;
}

void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::advance(float dt, Vec3 emitterWorldPosition, const ParticlePreset& preset,
                             Random& random) {
    // The negated test turns NaN as well as negative times into a frame of no length.
    if (!(dt > 0.0f)) dt = 0.0f;
    const auto capacity = static_cast<std::size_t>(preset.maxParticles);
    if (particles_.capacity() < capacity) {
        particles_.reserve(capacity);
        motion_.reserve(capacity);
    }

    // Must run before emission: new particles already include their share of this frame and would
    // otherwise be aged twice.
    ageAndMove(dt, preset.gravity);
    if (emitting_) {
        const double from = time_;
        time_ += dt;
        emitDue(from, time_, emitterWorldPosition, preset, random);
        if (!preset.looping && time_ >= preset.duration) emitting_ = false;
    }
    // A one-shot system counts as playing until its last particle has died, not just until
    // emission ends.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    refreshLooks(preset);
}

// Gravity is constant, so the closed form is exact for any frame length: the path does not
// depend on how the time was cut into frames.
void ParticleSystem::ageAndMove(float dt, float gravity) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Motion m = motion_[i];
        m.age += dt;
        if (m.age >= m.lifetime) continue;
        Particle p = particles_[i];
        p.position += m.velocity * dt + Vec3{0.0f, 0.5f * gravity * dt * dt, 0.0f};
        m.velocity.y += gravity * dt;
        p.rotation += m.spin * dt;
        // Survivors slide down over the dead in both arrays alike, which keeps their order and the
        // shared index.
        particles_[kept] = p;
        motion_[kept] = m;
        ++kept;
    }
    particles_.resize(kept);
    motion_.resize(kept);
}

void ParticleSystem::emitDue(double from, double to, Vec3 origin, const ParticlePreset& preset,
                             Random& random) {
    const double duration = preset.duration;
    const double end = preset.looping ? to : std::min(to, duration);

    // Bursts of cycles whose particles could all have died already are skipped outright, which
    // bounds the work of a very long frame.
    // A non-looping system never gets here past its first cycle.
    const double firstCycle = std::max(
        {0.0, std::floor(from / duration), std::floor((to - preset.lifetime.max) / duration)});
    // With duration 2 and longest life 1, a looping frame from 3.9 to 4.1 tests cycles 1 and 2,
    // and a burst at time 0 fires at 4 with age 0.1.
    const double lastCycle = preset.looping ? std::floor(to / duration) : 0.0;
    for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0) {
        for (const ParticleBurst& burst : preset.bursts) {
            const double at = cycle * duration + burst.time;
            // The frame is half-open, so a burst exactly on a boundary fires once, in the later
            // frame.
            if (at < from || at >= end) continue;
            for (int i = 0; i < burst.count; ++i) {
                spawn(static_cast<float>(to - at), origin, preset, random);
            }
        }
    }

    if (preset.rate <= 0.0f) return;
    const double rate = preset.rate;
    // A total since play() rather than a count for this frame, so fractions carry over: at 10 per
    // second, 0.25 s gives 2 and 0.3 s gives 3.
    const auto due = static_cast<std::int64_t>(std::floor(rate * end + kEmissionSlack));
    // Particles already past their longest possible life at the frame's end are never born.
    const auto longDead = static_cast<std::int64_t>(std::floor(rate * (to - preset.lifetime.max)));
    // At 10 per second and a longest life of 1, a looping frame from 0 to 5 skips 40 and spawns
    // the last 10.
    rateEmitted_ = std::max(rateEmitted_, std::min(longDead, due));
    for (; rateEmitted_ < due; ++rateEmitted_) {
        const double at = static_cast<double>(rateEmitted_ + 1) / rate;
        // The slack can make a particle due slightly after the frame's end, so its age is clamped
        // at 0.
        spawn(static_cast<float>(std::max(0.0, to - at)), origin, preset, random);
    }
}

void ParticleSystem::spawn(float age, Vec3 origin, const ParticlePreset& preset, Random& random) {
    // At the cap the particle is dropped for good; the caller's count still moves on, so no
    // backlog builds up.
    if (particles_.size() >= static_cast<std::size_t>(preset.maxParticles)) return;
    Motion m;
    m.lifetime = random.range(preset.lifetime.min, preset.lifetime.max);
    if (age >= m.lifetime) return;

    const float speed = random.range(preset.speed.min, preset.speed.max);
    // Direction 90 with spread 30 gives angles from 75 to 105 degrees.
    const float half = 0.5f * preset.spread;
    const float degrees = preset.direction + random.range(-half, half);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec3 start{std::cos(radians) * speed, std::sin(radians) * speed, 0.0f};
    m.startSize = random.range(preset.size.min, preset.size.max);
    const float rotation = random.range(preset.rotation.min, preset.rotation.max);
    m.spin = random.range(preset.rotationSpeed.min, preset.rotationSpeed.max);
    if (!preset.tints.empty()) {
        m.tint = preset.tints[static_cast<std::size_t>(
            random.range(0, static_cast<int>(preset.tints.size())))];
    }

    const float g = preset.gravity;
    m.age = age;
    // Velocity and position are set to what ageAndMove would have reached after `age` seconds.
    m.velocity = start + Vec3{0.0f, g * age, 0.0f};
    Particle p;
    p.position = origin + start * age + Vec3{0.0f, 0.5f * g * age * age, 0.0f};
    p.rotation = rotation + m.spin * age;
    particles_.push_back(p);
    motion_.push_back(m);
}

void ParticleSystem::refreshLooks(const ParticlePreset& preset) {
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Motion& m = motion_[i];
        const float life = m.age / m.lifetime;
        // Scaled from the stored start size each time, so the multipliers do not compound from
        // frame to frame.
        particles_[i].size = m.startSize * preset.sizeAt(life);
        particles_[i].color = times(preset.colorAt(life), m.tint);
    }
}

}  // namespace engine
