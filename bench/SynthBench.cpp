// Start-up cost of the game's audio: synthesising every clip of data/sounds.json at 44.1 kHz,
// music included, and what streaming the music costs instead: finding its stream plan before it
// can begin, then a second of it as the mixer pulls it. Run from the build directory (which
// holds a copy of data/) or pass the file with --sounds=PATH.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/ClipStream.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/StreamPlan.h"

namespace {

std::optional<engine::SoundBank> gBank;

void renderAll(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const std::string& name : gBank->names()) {
            const auto clip = gBank->render(name, rate);
            benchmark::DoNotOptimize(clip.data());
            samples += clip.size();
        }
    }
    state.counters["samples"] = static_cast<double>(samples);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * samples));
}
BENCHMARK(renderAll)->Arg(44100)->Unit(benchmark::kMillisecond);

void renderMusic(benchmark::State& state) {
    for (auto _ : state) {
        const auto clip = gBank->render("BgS", 44100);
        benchmark::DoNotOptimize(clip.data());
    }
}
BENCHMARK(renderMusic)->Unit(benchmark::kMillisecond);

std::shared_ptr<const engine::StreamPlan> musicPlan() {
    engine::StreamPlan::Builder builder(*gBank->find("BgS"), 44100);
    while (!builder.step(1 << 16)) {
    }
    return builder.take();
}

void planMusicStream(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(musicPlan().get());
}
BENCHMARK(planMusicStream)->Unit(benchmark::kMillisecond);

void streamMusicSecond(benchmark::State& state) {
    engine::ClipStream stream(musicPlan());
    std::vector<std::int16_t> buffer(1024);
    for (auto _ : state) {
        for (int i = 0; i < 44100 / 1024; ++i) stream.read(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(streamMusicSecond)->Unit(benchmark::kMillisecond);

std::filesystem::path findSounds(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--sounds=", 9) == 0) return argv[i] + 9;
    }
    const std::filesystem::path here = "data/sounds.json";
    if (std::filesystem::exists(here)) return here;
    return std::filesystem::path(argv[0]).parent_path() / "data" / "sounds.json";
}

}  // namespace

int main(int argc, char** argv) {
    const auto path = findSounds(argc, argv);
    auto bank = engine::SoundBank::load(path);
    if (!bank) {
        std::fprintf(stderr, "%s\n", bank.error().c_str());
        return 2;
    }
    gBank = std::move(*bank);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
