// The state dump with many settings keys: writing it must cost in proportion to the keys (a
// player's file can hold any number of them), not to their square.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/StateDump.h"

namespace {

void BM_DumpSettings(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sk-dump-bench-" + std::to_string(state.range(0)));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The file holds the keys already, so the store reads them in one go instead of saving once
    // per key.
    {
        std::string text = "{";
        for (long i = 0; i < state.range(0); ++i)
            text += (i == 0 ? "\"key" : ",\"key") + std::to_string(i) + "\":1";
        std::FILE* f = std::fopen((dir / "settings.json").c_str(), "w");
        std::fputs((text + "}").c_str(), f);
        std::fclose(f);
    }
    engine::Engine engine({.dataDir = dir, .seed = 1});
    for (auto _ : state) benchmark::DoNotOptimize(engine::dumpState(engine).dump(2));
    state.SetComplexityN(state.range(0));
    state.counters["keys"] = static_cast<double>(engine.settings().values().size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DumpSettings)
    ->RangeMultiplier(10)
    ->Range(300, 300000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
