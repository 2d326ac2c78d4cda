// Cost of the particle simulation: a frame of five water-like streams holding 500 live particles
// between them, the birth and death of a 48-particle success burst, and the engine's particle
// step of a level-sized scene: a dozen systems of the game's own presets among 40 objects.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/particles/ParticlePresets.h"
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

// Whole engine frames of a scene whose systems are idle, so what the particle step costs around
// the simulation (finding each system's preset) is most of the frame.
void BM_SceneParticles(benchmark::State& state) {
    const engine::ParticlePresets presets =
        *engine::ParticlePresets::loadFile(SK_SOURCE_DIR "/data/particles.json");
    engine::Engine e(
        {.dataDir = std::filesystem::temp_directory_path() / "sk-particles-bench", .seed = 1});
    e.assets().setParticles(&presets);
    const std::vector<std::string> names = presets.names();
    int systems = 0;
    for (int i = 0; i < 40; ++i) {
        engine::Object& o = e.world().create("Object" + std::to_string(i));
        if (i % 3 != 0) continue;
        o.addParticles(names[static_cast<std::size_t>(i) % names.size()], 0);
        ++systems;
    }
    for (auto _ : state) e.frame(kFrame);
    state.counters["systems"] = systems;
}
BENCHMARK(BM_SceneParticles);

}  // namespace

BENCHMARK_MAIN();
