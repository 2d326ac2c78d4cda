// What a change of the settings costs the frame that makes it, in the player's folder on this
// machine's disk: the file replaced on the frame's own thread, against on a thread of its own,
// with the wait for it at the start of the next frame (which a frame at 60 Hz reaches some
// 16 ms later; here it is taken at once, so the second figure is the whole save's worst case).
//
//   build/release/bench_SettingsSaveBench [--benchmark_repetitions=N]
//
// The time is what the change costs its frame; settle_us the wait before the next frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsFile.h"
#include "engine/SettingsStore.h"
#include "engine/ThreadPool.h"

namespace {

std::filesystem::path scratch() {
    auto dir = std::filesystem::temp_directory_path() /
               ("sk-settings-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_SaveOnTheFrame(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    const auto dir = scratch();
    const auto file = dir / "settings.json";
    engine::Log log;
    engine::ThreadPool workers(1, 1);
    std::unique_ptr<engine::SettingsMedium> medium;
    if (background) medium = std::make_unique<engine::BackgroundSettingsFile>(file, workers);
    engine::SettingsStore store(file, log, std::chrono::system_clock::now, std::move(medium));
    double settled = 0;
    int value = 0;
    for (auto _ : state) {
        store.setInt("Level2Lock", ++value);
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        store.settle();
        settled += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["settle_us"] =
        benchmark::Counter(1e6 * settled / static_cast<double>(state.iterations()));
    state.SetLabel(background ? "on a thread of its own" : "on the frame's thread");
    std::filesystem::remove_all(dir);
}

// Each save syncs the disk: a fixed count keeps the run short on a slow one.
BENCHMARK(BM_SaveOnTheFrame)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
