// Cost of the particle simulation: a frame of five water-like streams holding 500 live particles
// between them, and the birth and death of a 48-particle success burst.

#include <benchmark/benchmark.h>

#include <array>

#include "engine/Random.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/particles/ParticleSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::ParticlePreset streamPreset() {
    engine::ParticlePreset p;
    p.name = "stream";
    p.sprite = "drop";
    p.looping = true;
    p.rate = 100.0f;
    p.lifetime = {1.0f, 1.0f};
    p.speed = {1.5f, 2.0f};
    p.direction = -90.0f;
    p.spread = 10.0f;
    p.gravity = -9.0f;
    p.size = {0.08f, 0.12f};
    p.sizeOverLife = {{0.0f, 0.5f}, {0.2f, 1.0f}, {1.0f, 0.8f}};
    p.colorOverLife = {{0.0f, {0.6f, 0.8f, 1.0f, 0.9f}},
                       {0.8f, {0.6f, 0.8f, 1.0f, 0.9f}},
                       {1.0f, {0.6f, 0.8f, 1.0f, 0.0f}}};
    p.tints = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.9f, 0.95f, 1.0f, 1.0f}};
    p.rotationSpeed = {-30.0f, 30.0f};
    p.maxParticles = 120;
    return p;
}

void BM_FiveStreamsFrame(benchmark::State& state) {
    const engine::ParticlePreset preset = streamPreset();
    engine::Random random(1);
    std::array<engine::ParticleSystem, 5> systems{
        engine::ParticleSystem(preset), engine::ParticleSystem(preset),
        engine::ParticleSystem(preset), engine::ParticleSystem(preset),
        engine::ParticleSystem(preset)};
    for (auto& s : systems) s.play();
    // Two seconds of warm-up fill every stream to its steady state.
    for (int frame = 0; frame < 120; ++frame) {
        for (auto& s : systems) s.advance(kFrame, {0.0f, 2.0f, 0.0f}, preset, random);
    }
    std::size_t live = 0;
    for (auto _ : state) {
        live = 0;
        for (auto& s : systems) {
            s.advance(kFrame, {0.0f, 2.0f, 0.0f}, preset, random);
            live += s.particles().size();
        }
        benchmark::DoNotOptimize(live);
    }
    state.counters["live"] = static_cast<double>(live);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(live));
}
BENCHMARK(BM_FiveStreamsFrame);

// One round of a success burst: the frame it is born in, then one long frame in which all of
// it dies, so every round starts from an empty system. Pausing the timer instead would cost more
// than the work measured.
void BM_BurstRound(benchmark::State& state) {
    engine::ParticlePreset preset = streamPreset();
    preset.looping = false;
    preset.rate = 0.0f;
    preset.bursts = {{0.0f, 48}};
    preset.maxParticles = 48;
    engine::Random random(1);
    engine::ParticleSystem system(preset);
    for (auto _ : state) {
        system.play();
        system.advance(kFrame, {}, preset, random);
        benchmark::DoNotOptimize(system.particles().data());
        system.advance(2.0f, {}, preset, random);
    }
    state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(BM_BurstRound);

}  // namespace

BENCHMARK_MAIN();
