/*
 * Checks how a particle system emits, moves, ages and drops its particles as it is advanced frame
 * by frame. The emission and motion tests start from a preset whose particles stand still and live
 * long, change the settings under test, call play and then step the system with a seeded
 * generator. The results are compared with values worked out by hand, often at several frame
 * lengths, because they must not depend on the frame rate. The last tests cover how a system looks
 * up its preset in a catalogue and how the calm variants of the game's own presets behave.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/particles/ParticlePresets.h"

namespace {

using engine::ParticlePreset;
using engine::ParticleSystem;
using engine::Random;
using engine::Vec3;

// Particles that live long and stand still, so counts only change by emission.
ParticlePreset stillPreset() {
    // Neither a rate nor bursts are set here, so a test has to add one of them to see any
    // particle.
    ParticlePreset p;
    p.name = "test";
    p.sprite = "spark";
    p.duration = 1.0f;
    p.looping = false;
    p.lifetime = {100.0f, 100.0f};
    p.speed = {0.0f, 0.0f};
    p.size = {0.1f, 0.1f};
    // Above the highest count expected from this preset, 600, so the cap does not distort the
    // emission tests.
    p.maxParticles = 1000;
    return p;
}

// Drives one system with a fixed frame time, like the headless runner does.
struct Rig {
    // The rig keeps its own copy of the preset, so a test can change p for its next rig without
    // disturbing this one.
    explicit Rig(const ParticlePreset& p, std::uint64_t seed = 1)
        : preset(p), system(p), random(seed) {}

    void run(float seconds, float dt, Vec3 at = {}) {
        // Rounded, not cut off: a quotient such as 1 s over 1/60 s may come out just below 60 in
        // floating point, and truncation would then lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) system.advance(dt, at, preset, random);
    }
    std::size_t count() const { return system.particles().size(); }

    ParticlePreset preset;
    ParticleSystem system;
    Random random;
};

TEST(ParticleSystemTest, BurstsEmitExactCountsAtTheirTimesAtAnyFrameRate) {
    ParticlePreset p = stillPreset();
    // Each entry is a time in the cycle and a count. With the duration of 1 s a full cycle emits
    // 8.
    p.bursts = {{0.0f, 5}, {0.5f, 3}};
    for (const bool looping : {false, true}) {
        for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.125f}) {
            p.looping = looping;
            Rig rig(p);
            rig.system.play();
            // Checked just after the start, just before and after the second burst, and just
            // after the next two cycle starts.
            const struct {
                float at;
                // With looping, the next cycle start brings 8 + 5 = 13, and the one after it 13 +
                // 3 + 5 = 21. Without looping the count stays at 8.
                std::size_t expected;
            } checks[] = {
                {dt, 5},
                {0.5f - dt, 5},
                {0.5f + dt, 8},
                {1.0f + dt, looping ? 13u : 8u},
                {2.0f + dt, looping ? 21u : 8u},
            };
            float now = 0.0f;
            for (const auto& check : checks) {
                // Runs only the time since the previous check, so one rig goes through the whole
                // table.
                rig.run(check.at - now, dt);
                now = check.at;
                EXPECT_EQ(rig.count(), check.expected)
                    << "at " << check.at << " s, dt " << dt << (looping ? ", looping" : "");
            }
        }
    }
}

TEST(ParticleSystemTest, RateEmitsTheWholeParticlesDueSoFar) {
    const struct {
        float rate;
        float dt;
        float seconds;
        // Fractions do not count until they are whole: 10/s for 0.95 s is 9.5, so 9, and 2/s for
        // 0.25 s is half a particle, so none. At 1000/s about 16.7 are due per frame, and the
        // remainder has to carry over to reach 500 after 30 frames.
        std::size_t expected;
    } cases[] = {
        {10.0f, 1.0f / 60.0f, 1.0f, 10},   {10.0f, 0.1f, 1.0f, 10},
        {10.0f, 0.01f, 1.0f, 10},          {10.0f, 0.7f, 0.7f, 7},
        {10.0f, 1.0f / 60.0f, 0.95f, 9},   {30.0f, 1.0f / 60.0f, 0.5f, 15},
        {7.0f, 1.0f / 30.0f, 1.0f, 7},     {2.0f, 0.25f, 0.25f, 0},
        {60.0f, 1.0f / 60.0f, 10.0f, 600}, {1000.0f, 1.0f / 60.0f, 0.5f, 500},
    };
    for (const auto& c : cases) {
        ParticlePreset p = stillPreset();
        p.rate = c.rate;
        // Without looping, emission would end at the duration of 1 s, and the 10 s case would give
        // 60 instead of 600.
        p.looping = true;
        Rig rig(p);
        rig.system.play();
        rig.run(c.seconds, c.dt);
        EXPECT_EQ(rig.count(), c.expected) << c.rate << "/s for " << c.seconds << " s";
    }
}

TEST(ParticleSystemTest, NonLoopingRateStopsAtTheDuration) {
    ParticlePreset p = stillPreset();
    p.rate = 20.0f;
    p.duration = 0.5f;
    Rig rig(p);
    rig.system.play();
    rig.run(2.0f, 1.0f / 60.0f);
    // 20/s over the 0.5 s duration makes 10; the remaining 1.5 s add nothing.
    EXPECT_EQ(rig.count(), 10u);
}

// A stream born within one long frame is spread out along its path, not bunched at the tap.
TEST(ParticleSystemTest, ParticlesBornInsideAFrameAreSpacedByTheirBirthTimes) {
    ParticlePreset p = stillPreset();
    p.rate = 10.0f;
    p.looping = true;
    p.speed = {1.0f, 1.0f};
    // Directions are in degrees counted from the x axis, so -90 points straight down.
    p.direction = -90.0f;
    Rig rig(p);
    rig.system.play();
    rig.run(0.5f, 0.5f, {2.0f, 1.0f, 0.0f});
    const auto& particles = rig.system.particles();
    ASSERT_EQ(particles.size(), 5u);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        // Particle i is born when the rate makes it due, at 0.1 * (i + 1) s. The first is thus 0.4
        // s old at the end of the frame and has moved from y = 1 to 0.6, while the fifth is just
        // born and still at the emitter.
        const float age = 0.5f - 0.1f * static_cast<float>(i + 1);
        EXPECT_NEAR(particles[i].position.x, 2.0f, 1e-5f);
        EXPECT_NEAR(particles[i].position.y, 1.0f - age, 1e-5f) << "particle " << i;
    }
}

TEST(ParticleSystemTest, ParticlesDieWhenTheirLifetimeEnds) {
    ParticlePreset p = stillPreset();
    p.bursts = {{0.0f, 4}};
    p.lifetime = {0.5f, 0.5f};
    Rig rig(p);
    rig.system.play();
    rig.run(0.375f, 0.125f);
    EXPECT_EQ(rig.count(), 4u);
    // The fourth frame brings the age to exactly 0.5 s, and a particle as old as its lifetime is
    // already gone. Eighths of a second are exact in binary, so rounding cannot blur this edge.
    rig.run(0.125f, 0.125f);
    EXPECT_EQ(rig.count(), 0u);

    // A frame longer than a whole life shows none of the particles born in it.
    Rig longFrame(p);
    longFrame.system.play();
    longFrame.run(0.75f, 0.75f);
    EXPECT_EQ(longFrame.count(), 0u);

    // With a spread of lifetimes some go early and the last is gone by the longest one.
    p.bursts = {{0.0f, 200}};
    p.lifetime = {0.2f, 0.6f};
    Rig spread(p);
    spread.system.play();
    // 0.4 s lies in the middle of the lifetimes from 0.2 to 0.6 s, so some particles must be dead
    // and some alive.
    spread.run(0.4f, 0.05f);
    EXPECT_GT(spread.count(), 0u);
    EXPECT_LT(spread.count(), 200u);
    spread.run(0.2f, 0.05f);
    EXPECT_EQ(spread.count(), 0u);
}

TEST(ParticleSystemTest, GravityBendsThePathTheSameWayAtAnyFrameRate) {
    ParticlePreset p = stillPreset();
    p.bursts = {{0.0f, 1}};
    p.speed = {2.0f, 2.0f};
    // Along the x axis, so that the speed shows only in x and gravity only in y.
    p.direction = 0.0f;
    for (const float gravity : {-4.0f, 0.0f, 3.0f}) {
        p.gravity = gravity;
        for (const float dt : {1.0f / 60.0f, 0.05f, 0.2f}) {
            Rig rig(p);
            rig.system.play();
            // 0.6 s is a whole number of frames at each of these lengths: 36, 12 and 3.
            rig.run(0.6f, dt, {1.0f, -1.0f, 0.5f});
            ASSERT_EQ(rig.count(), 1u);
            const Vec3 at = rig.system.particles()[0].position;
            EXPECT_NEAR(at.x, 1.0f + 2.0f * 0.6f, 1e-4f) << gravity << " " << dt;
            // The exact path y0 + g * t * t / 2 with t = 0.6. Gravity -4 gives -1 - 0.72 = -1.72.
            // Adding up the speed once per frame would depend on dt: at 0.2 s, with the speed
            // updated before the position, it would end at -1.96.
            EXPECT_NEAR(at.y, -1.0f + 0.5f * gravity * 0.36f, 1e-4f) << gravity << " " << dt;
            EXPECT_FLOAT_EQ(at.z, 0.5f);
        }
    }
}

TEST(ParticleSystemTest, ParticlesLeaveWithinTheSpreadAroundTheDirection) {
    ParticlePreset p = stillPreset();
    p.bursts = {{0.0f, 300}};
    p.speed = {1.0f, 3.0f};
    p.direction = -90.0f;
    // The full width of the cone, so 10 degrees to either side of the direction.
    p.spread = 20.0f;
    Rig rig(p);
    rig.system.play();
    // The emitter is at the origin and there is no gravity, so the angle of a particle's position
    // is the angle it left at, whatever its speed.
    rig.run(0.1f, 0.1f);
    float leftmost = 0.0f;
    float rightmost = 0.0f;
    for (const auto& particle : rig.system.particles()) {
        const float degrees =
            std::atan2(particle.position.y, particle.position.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(degrees, -90.0f, 10.0f + 1e-3f);
        // Adding 90 turns the angle into an offset from the centre of the cone, negative on one
        // side and positive on the other.
        leftmost = std::min(leftmost, degrees + 90.0f);
        rightmost = std::max(rightmost, degrees + 90.0f);
    }
    // The cone is used in full, not collapsed onto its centre.
    EXPECT_LT(leftmost, -8.0f);
    // The seed is fixed, so these limits either hold on each run or on none.
    EXPECT_GT(rightmost, 8.0f);
}

// World-space simulation: moving the emitter leaves the particles already born where they are.
TEST(ParticleSystemTest, ParticlesAreBornAtTheEmitterAndStayInTheWorld) {
    ParticlePreset p = stillPreset();
    // One particle falls due at the end of each 0.1 s frame, so the two runs below give one
    // particle each, born where the emitter is in that frame.
    p.rate = 10.0f;
    p.looping = true;
    Rig rig(p);
    rig.system.play();
    rig.run(0.1f, 0.1f, {1.0f, 2.0f, 0.0f});
    rig.run(0.1f, 0.1f, {-3.0f, 0.5f, 0.0f});
    const auto& particles = rig.system.particles();
    ASSERT_EQ(particles.size(), 2u);
    // Compared exactly, since particles with zero speed must not move at all.
    EXPECT_EQ(particles[0].position, (Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(particles[1].position, (Vec3{-3.0f, 0.5f, 0.0f}));
}

TEST(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
    ParticlePreset p = stillPreset();
    p.rate = 20.0f;
    p.looping = true;
    p.lifetime = {1.0f, 1.0f};
    Rig rig(p);
    rig.system.play();
    rig.run(0.5f, 0.05f);
    const std::size_t live = rig.count();
    ASSERT_EQ(live, 10u);
    rig.system.stop();
    // stop ends playing at once although ten particles are still alive. A system that runs out by
    // itself goes on playing until its last particle is dead.
    EXPECT_FALSE(rig.system.isPlaying());
    // At 0.8 s the oldest particle, born at 0.05 s, is 0.75 s old, so none of the ten may be
    // missing yet.
    rig.run(0.3f, 0.05f);
    EXPECT_EQ(rig.count(), live);
    // At 1.5 s the youngest, born at 0.5 s, reaches its lifetime of 1 s, so the system must be
    // empty.
    rig.run(0.7f, 0.05f);
    EXPECT_EQ(rig.count(), 0u);
}

TEST(ParticleSystemTest, PlayRestartsEmissionAndKeepsParticlesAlive) {
    ParticlePreset p = stillPreset();
    p.bursts = {{0.0f, 4}};
    p.lifetime = {2.0f, 2.0f};
    Rig rig(p);
    rig.system.play();
    rig.run(0.5f, 0.1f);
    // Sets the emission clock back to 0, so the burst goes off again. The first four are only 0.6
    // s into their 2 s at the check, which makes 4 + 4 = 8.
    rig.system.play();
    rig.run(0.1f, 0.1f);
    EXPECT_EQ(rig.count(), 8u);
}

TEST(ParticleSystemTest, IsPlayingFollowsPlayStopAndTheEndOfABurst) {
    ParticlePreset burst = stillPreset();
    burst.bursts = {{0.0f, 3}};
    burst.duration = 0.5f;
    burst.lifetime = {1.0f, 1.0f};
    // An exact binary fraction, so the runs below end precisely on the durations and lifetimes
    // they test.
    const float dt = 0.125f;

    Rig once(burst);
    EXPECT_FALSE(once.system.isPlaying()) << "before play";
    once.run(1.0f, dt);
    EXPECT_EQ(once.count(), 0u) << "a system that was never played emits nothing";
    once.system.play();
    EXPECT_TRUE(once.system.isPlaying()) << "at once after play";
    // Past the 0.5 s duration, but the burst is 0.75 s old and lives for 1 s.
    once.run(0.75f, dt);
    EXPECT_TRUE(once.system.isPlaying()) << "duration over, particles still alive";
    EXPECT_FALSE(once.system.isEmitting());
    once.run(0.25f, dt);
    EXPECT_FALSE(once.system.isPlaying()) << "duration over and every particle dead";
    once.system.play();
    EXPECT_TRUE(once.system.isPlaying()) << "played again";
    once.run(dt, dt);
    // Three and not six: the particles of the first round were dead before the second play.
    EXPECT_EQ(once.count(), 3u);

    // A non-looping system whose particles die early still plays until its duration.
    burst.lifetime = {0.1f, 0.1f};
    // Now the duration is the longer of the two: the burst dies within the first frame, and
    // playing must still last until 2 s.
    burst.duration = 2.0f;
    Rig shortLived(burst);
    shortLived.system.play();
    shortLived.run(1.5f, dt);
    EXPECT_EQ(shortLived.count(), 0u);
    EXPECT_TRUE(shortLived.system.isPlaying());
    shortLived.run(0.5f, dt);
    EXPECT_FALSE(shortLived.system.isPlaying());

    ParticlePreset stream = stillPreset();
    stream.rate = 5.0f;
    stream.looping = true;
    stream.lifetime = {0.3f, 0.3f};
    Rig loop(stream);
    loop.system.play();
    // Thirty cycles of the 1 s duration, so the end of a cycle must not count as the end of
    // playing.
    loop.run(30.0f, 1.0f / 60.0f);
    EXPECT_TRUE(loop.system.isPlaying()) << "looping plays until stopped";
    loop.system.stop();
    EXPECT_FALSE(loop.system.isPlaying());
}

TEST(ParticleSystemTest, CapacityLimitsLiveParticlesWithoutReallocating) {
    ParticlePreset p = stillPreset();
    p.bursts = {{0.0f, 50}};
    p.rate = 100.0f;
    p.looping = true;
    p.lifetime = {0.5f, 0.5f};
    p.maxParticles = 20;
    Rig rig(p);
    rig.system.play();
    // The burst alone asks for 50 places, so the cap of 20 is reached in the first frame.
    rig.run(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(rig.count(), 20u);
    // Where the particles lie once the system is full. The same address after the loop shows that
    // dying and newly born particles share the storage without a new allocation.
    const engine::Particle* storage = rig.system.particles().data();
    // 300 frames are 5 s, or ten lifetimes, so the places are freed and filled again many times.
    for (int frame = 0; frame < 300; ++frame) {
        rig.run(1.0f / 60.0f, 1.0f / 60.0f);
        ASSERT_LE(rig.count(), 20u);
    }
    EXPECT_EQ(rig.system.particles().data(), storage);
    // Once the first ones die the stream refills the free places.
    EXPECT_GT(rig.count(), 15u);
}

TEST(ParticleSystemTest, SizeColourAndSpinFollowTheParticlesAge) {
    ParticlePreset p = stillPreset();
    p.bursts = {{0.0f, 1}};
    p.lifetime = {1.0f, 1.0f};
    p.size = {0.2f, 0.2f};
    // Pairs of a fraction of the particle's life and a factor, blended in between: the size
    // shrinks evenly from full to nothing.
    p.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    p.colorOverLife = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    // With a single tint, and with equal ends in the ranges, the random draws cannot change the
    // outcome.
    p.tints = {{0.5f, 1.0f, 0.25f, 1.0f}};
    p.rotation = {30.0f, 30.0f};
    p.rotationSpeed = {90.0f, 90.0f};
    Rig rig(p);
    rig.system.play();
    // Brings the particle to exactly half its life, so the size is 0.2 * 0.5 = 0.1 and the
    // rotation 30 + 90 * 0.5 = 75 degrees.
    rig.run(0.5f, 0.125f);
    ASSERT_EQ(rig.count(), 1u);
    const engine::Particle& particle = rig.system.particles()[0];
    EXPECT_NEAR(particle.size, 0.1f, 1e-6f);
    EXPECT_NEAR(particle.rotation, 30.0f + 45.0f, 1e-4f);
    // The colour is the tint times the colour over life. Red, green and blue keep the tint, as the
    // curve stays at 1 for them, and alpha is 1 * 0.5.
    EXPECT_NEAR(particle.color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(particle.color.g, 1.0f, 1e-6f);
    EXPECT_NEAR(particle.color.b, 0.25f, 1e-6f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-6f);
}

// Compares without tolerance and in storage order, so a different order of the same particles
// counts as a difference too.
bool sameParticles(const ParticleSystem& a, const ParticleSystem& b) {
    const auto& x = a.particles();
    const auto& y = b.particles();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!(x[i].position == y[i].position) || x[i].size != y[i].size ||
            x[i].rotation != y[i].rotation || !(x[i].color == y[i].color)) {
            return false;
        }
    }
    return true;
}

TEST(ParticleSystemTest, SameSeedAndFramesGiveTheSameParticles) {
    ParticlePreset p = stillPreset();
    p.rate = 40.0f;
    p.bursts = {{0.0f, 10}, {0.3f, 5}};
    p.looping = true;
    // The ranges from here on are wide, so a changed random draw shows up in the compared
    // position, size, rotation or colour.
    p.lifetime = {0.4f, 1.2f};
    p.speed = {1.0f, 3.0f};
    p.spread = 90.0f;
    p.gravity = -5.0f;
    p.size = {0.05f, 0.2f};
    p.rotation = {0.0f, 360.0f};
    p.rotationSpeed = {-90.0f, 90.0f};
    p.tints = {{1.0f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 1.0f, 1.0f}};
    const auto play = [&p](std::uint64_t seed) {
        Rig rig(p, seed);
        rig.system.play();
        // Uneven frames, among them one of zero length, which must not break the repetition
        // either.
        const float frames[] = {1.0f / 60.0f, 0.02f, 0.1f, 1.0f / 30.0f, 0.0f, 0.05f};
        for (int i = 0; i < 120; ++i) {
            const float t = static_cast<float>(i) * 0.05f;
            // Calls advance directly, because Rig::run keeps one frame length and one place, while
            // here both change from frame to frame.
            rig.system.advance(frames[i % 6], {std::sin(t), std::cos(t), 0.0f}, rig.preset,
                               rig.random);
        }
        return rig;
    };
    const Rig first = play(42);
    const Rig second = play(42);
    const Rig other = play(43);
    ASSERT_GT(first.count(), 0u);
    EXPECT_TRUE(sameParticles(first.system, second.system));
    // Makes sure the match above is not trivial: if the seed had no effect, this would fail.
    EXPECT_FALSE(sameParticles(first.system, other.system));
}

}  // namespace

namespace {

// Builds catalogues that differ only in the sprite, so the sprite tells which catalogue a preset
// came from. The text must parse, as the result is dereferenced without a check.
engine::ParticlePresets catalogueWith(const char* sprite) {
    return *engine::ParticlePresets::parse(
        std::string(R"({"presets": {"drip": {"sprite": ")") + sprite +
            R"(", "duration": 1, "looping": false, "rate": 5, "lifetime": [1, 1], "speed": [0, 0],
                   "size": [0.1, 0.1], "maxParticles": 8}}})",
        "test.json");
}

TEST(ParticleSystemTest, FindsItsPresetOnceAndAgainOnlyWhenTheCatalogueChanges) {
    engine::ParticlePresets first = catalogueWith("one");
    const engine::ParticlePresets second = catalogueWith("two");
    const ParticleSystem system("drip", 0);
    const ParticleSystem missing("nothing", 0);

    // A null catalogue and a name the catalogue lacks both give a null pointer.
    EXPECT_EQ(system.preset(nullptr), nullptr);
    EXPECT_EQ(missing.preset(&first), nullptr);
    const ParticlePreset* found = system.preset(&first);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->sprite, "one");
    EXPECT_EQ(system.preset(&first), found);
    EXPECT_EQ(system.preset(&second)->sprite, "two");
    // The catalogue keeps its address but gets new contents. A system that recognised its
    // catalogue by address alone would still return the old preset here.
    first = catalogueWith("three");  // new presets in the same place
    EXPECT_EQ(system.preset(&first)->sprite, "three");
}

// Calm motion: every burst the game ships stays within a small item's half width of where it
// went off, and draws the same random numbers as before, so nothing else in the game changes;
// the streams (water, soap, bubbles) are as they were.
TEST(ParticleSystemTest, ACalmBurstStaysAtItsItemAndDrawsTheSameNumbers) {
    const auto presets = engine::ParticlePresets::loadFile(SK_BINARY_DIR "/data/particles.json");
    ASSERT_TRUE(presets) << presets.error();
    for (const std::string& name : presets->names()) {
        SCOPED_TRACE(name);
        const ParticlePreset& full = *presets->find(name);
        const ParticlePreset& calm = presets->calm(full);
        if (full.looping) {
            EXPECT_EQ(calm.speed, full.speed);
            EXPECT_EQ(calm.gravity, full.gravity);
            continue;
        }
        // Both rigs start from the default seed, so their generators can be compared at the end.
        Rig loud(full), quiet(calm);
        loud.system.play();
        quiet.system.play();
        float farthest = 0.0f;
        const float dt = 1.0f / 60.0f;
        // Long enough for a particle born at the very end of the duration to live out the longest
        // lifetime, with 0.1 s to spare.
        for (float t = 0.0f; t < full.duration + full.lifetime.max + 0.1f; t += dt) {
            loud.run(dt, dt);
            quiet.run(dt, dt);
            // The rig leaves the emitter at the origin, so the length of a position is the
            // distance from where the burst went off. Checking each frame catches particles that
            // go out and come back.
            for (const auto& p : quiet.system.particles())
                farthest = std::max(farthest, p.position.length());
        }
        // The lower limit rules out a calm variant that hardly moves at all.
        EXPECT_GT(farthest, 0.1f) << "still a burst";
        EXPECT_LE(farthest, engine::kCalmBurstReach + 1e-4f);
        // The next numbers agree if both generators have advanced equally far, that is, if the
        // calm burst drew as many numbers as the full one.
        EXPECT_EQ(loud.random.next(), quiet.random.next());
    }
}

}  // namespace
