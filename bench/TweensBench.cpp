// Cost of the tween step alone: N endless tweens (moves, scales and rotations, a third of them
// under a moved parent) advanced by one frame, and the heap allocations that step makes once
// running. At N = 60 that is the busiest level's load. Then turnover: in a scene of N objects,
// 60 short tweens end and 60 start every frame, as a level's pulses and slides do.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counts every allocation of the program, so the benchmark can report those of the step.
// GCC takes the replaced pair for a mismatched malloc and delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

std::filesystem::path benchDir() {
    auto dir = std::filesystem::temp_directory_path() / "sparkle-kitchen-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

void startTweens(engine::Engine& e, int n) {
    using engine::Ease;
    using engine::Loop;
    engine::Object& parent = e.world().create("Shelf");
    parent.setPosition({0.5f, -0.5f, 0});
    parent.setLocalScale({1.2f, 1.2f, 1});
    for (int i = 0; i < n; ++i) {
        engine::Object& o =
            e.world().create("item" + std::to_string(i), i % 3 == 0 ? &parent : nullptr);
        const float x = -4.0f + 0.13f * static_cast<float>(i % 60);
        o.setPosition({x, 1.0f, 0});
        switch (i % 3) {
            case 0:
                e.tweens().move(o, {.to = {x, 0.8f, 0},
                                    .time = 0.5f,
                                    .ease = Ease::EaseOutSine,
                                    .loop = Loop::PingPong});
                break;
            case 1:
                e.tweens().scale(o, {.to = {1.1f, 1.1f, 1},
                                     .time = 0.5f,
                                     .ease = Ease::EaseOutElastic,
                                     .loop = Loop::PingPong});
                break;
            default:
                e.tweens().rotate(o, {.to = {0, 0, 360},
                                      .time = 2.0f,
                                      .loop = Loop::Loop,
                                      .space = engine::Space::Local});
                break;
        }
    }
}

void BM_AdvanceTweens(benchmark::State& state) {
    engine::Engine e({.dataDir = benchDir(), .seed = 1});
    startTweens(e, static_cast<int>(state.range(0)));
    const engine::Ticks frame = engine::toTicks(1.0 / 60);
    engine::Ticks now = 0;
    for (int i = 0; i < 60; ++i)
        e.tweens().advance(now += frame, frame);  // past the first turning points
    const long before = gAllocations.load();
    for (auto _ : state) {
        e.tweens().advance(now += frame, frame);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceTweens)->Arg(60)->Arg(240);

void BM_TweenTurnover(benchmark::State& state) {
    engine::Engine e({.dataDir = benchDir(), .seed = 1});
    std::vector<engine::Object*> movers;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Object& o = e.world().create("item" + std::to_string(i));
        if (i % (state.range(0) / 60) == 0) movers.push_back(&o);
    }
    const engine::Ticks frame = engine::toTicks(1.0 / 60);
    engine::Ticks now = 0;
    auto oneFrame = [&] {
        for (engine::Object* o : movers)
            e.tweens().move(*o,
                            {.to = {1.0f, 0, 0}, .time = 1.0f / 60, .space = engine::Space::Local});
        e.tweens().advance(now += frame, frame);
    };
    for (int i = 0; i < 60; ++i) oneFrame();
    const long before = gAllocations.load();
    for (auto _ : state) {
        oneFrame();
        benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(e.tweens().size());
}
BENCHMARK(BM_TweenTurnover)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
