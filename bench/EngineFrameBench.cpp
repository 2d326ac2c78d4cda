// Cost of one engine frame and of a lookup by name, and how they grow with the scene.
//
// The frame scene has N objects; half carry a behaviour, a fifth run a tween and a fifth have a
// trigger collider, and one item is held and dragged by the pointer the whole time. At N = 300
// that is the game's busiest level: 150 behaviours, 60 tweens, 60 colliders.
//
// The crowd scene is N draggable items read from scene data, as the game reads a level: each
// has a sprite, a collider (a trigger, the default), a drag handle and a pulse, and all of them
// pile up on the 9 x 6 units of the screen, so the more there are, the more they overlap. One is
// dragged the whole time. Both report the time and the heap per object ("perObject",
// "heapPerObject"), which must stay flat from 1,000 to 100,000 objects.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/BehaviourRegistry.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "kit/drag/Drag.h"
#include "kit/drag/ScaleBtnEffect.h"

namespace {

class Spinner : public engine::Behaviour {
    SK_BEHAVIOUR(Spinner)
public:
    void onUpdate() override {
        engine::Vec3 r = object().localRotation();
        r.z += 1.0f;
        object().setLocalRotation(r);
    }
};

std::filesystem::path benchDir() {
    auto dir = std::filesystem::temp_directory_path() / "sparkle-kitchen-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

void buildScene(engine::Engine& e, int n) {
    for (int i = 0; i < n; ++i) {
        engine::Object& o = e.world().create("obj" + std::to_string(i));
        // A grid of fixed spacing, so a bigger scene is a wider kitchen, not a more crowded one.
        const float x = -4.0f + 0.2f * static_cast<float>(i % 40);
        const float y = -2.5f + 0.2f * static_cast<float>(i / 40);
        o.setPosition({x, y, 0});
        o.sprite = engine::SpriteRenderer{.sprite = "plate", .sortingOrder = i % 7};
        if (i % 2 == 0) o.addBehaviour<Spinner>();
        if (i % 5 == 1)
            e.tweens().move(o,
                            {.to = {x, y - 0.2f, 0}, .time = 0.5f, .loop = engine::Loop::PingPong});
        if (i % 5 == 2) o.collider = engine::BoxCollider{.size = {0.3f, 0.3f, 1}};
    }
    engine::Object& held = e.world().create("Held");
    held.collider = engine::BoxCollider{};
    held.sprite = engine::SpriteRenderer{.sprite = "plate", .sortingOrder = 1000};
    held.addBehaviour<game::Drag>();
}

// Bytes of the heap in use, for the memory an engine's scene takes.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Presses at the centre of the screen, then drags to and fro there a frame per iteration.
void dragFrames(benchmark::State& state, engine::Engine& e, int n, std::size_t heapBefore) {
    e.frame(1.0f / 60);
    e.pointer().push({engine::PointerEvent::Type::Down, {600, 400}});
    e.frame(1.0f / 60);
    const double heapPerObject =
        static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(n);
    float t = 0;
    for (auto _ : state) {
        t += 0.05f;
        e.pointer().push({engine::PointerEvent::Type::Move, {600 + 100 * std::sin(t), 400}});
        e.frame(1.0f / 60);
    }
    state.SetComplexityN(n);
    state.counters["perObject"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heapPerObject"] = heapPerObject;
}

void BM_Frame(benchmark::State& state) {
    const std::size_t heapBefore = heapInUse();
    engine::Engine e({.dataDir = benchDir(), .seed = 1});
    buildScene(e, static_cast<int>(state.range(0)));
    dragFrames(state, e, static_cast<int>(state.range(0)), heapBefore);
}
BENCHMARK(BM_Frame)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Scene data of n draggable plates scattered over the screen (a fixed scatter, every run alike).
nlohmann::json crowdScene(int n) {
    nlohmann::json objects = nlohmann::json::array();
    std::uint32_t seed = 12345;
    auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return range * (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f);
    };
    for (int i = 0; i < n; ++i) {
        objects.push_back(
            {{"name", "Plate" + std::to_string(i)},
             {"position", {next(9.0f), next(6.0f), 0}},
             {"sprite", {{"sprite", "plate"}, {"size", {0.6, 0.6}}, {"sortingOrder", 5}}},
             {"collider", {{"size", {0.6, 0.6, 1}}}},
             {"behaviours", {{{"class", "Drag"}}, {{"class", "ScaleBtnEffect"}}}}});
    }
    return {{"objects", std::move(objects)}};
}

// A game data folder holding just the plate's art, which is all the crowd names.
std::filesystem::path crowdArt() {
    const auto dir = benchDir() / "crowd-data";
    std::filesystem::create_directories(dir / "sprites" / "common");
    std::ofstream(dir / "sprites" / "common" / "plate.svg") << "<svg/>";
    return dir;
}

// An engine that knows the crowd's behaviours and art.
void prepareForCrowd(engine::Engine& e) {
    e.assets().setGameData(crowdArt());
    e.registry().add<game::Drag>();
    e.registry().add<game::ScaleBtnEffect>();
}

bool loadCrowd(benchmark::State& state, engine::Engine& e, const nlohmann::json& scene) {
    const std::string error = engine::SceneLoader(e).load(scene, "crowd.json", "Crowd").error();
    if (!error.empty()) state.SkipWithError(error.c_str());
    return error.empty();
}

void BM_CrowdFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::size_t heapBefore = heapInUse();
    engine::Engine e({.dataDir = benchDir(), .seed = 1});
    prepareForCrowd(e);
    if (!loadCrowd(state, e, crowdScene(n))) return;
    dragFrames(state, e, n, heapBefore);
}
BENCHMARK(BM_CrowdFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Replacing the crowd's scene, as a scene load at the end of a frame does: every object, its
// behaviours and its pulse go away.
void BM_CrowdClear(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine e({.dataDir = benchDir(), .seed = 1});
    prepareForCrowd(e);
    const nlohmann::json scene = crowdScene(n);
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = loadCrowd(state, e, scene);
        if (loaded) e.frame(1.0f / 60);
        state.ResumeTiming();
        if (!loaded) break;
        e.world().clearScene();
    }
    state.SetComplexityN(n);
    state.counters["perObject"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdClear)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_FindByName(benchmark::State& state) {
    engine::Engine e({.dataDir = benchDir(), .seed = 1});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) e.world().create("obj" + std::to_string(i));
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) names.push_back("obj" + std::to_string((i * 7919) % n));
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.find(names[k++ & 63]));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindByName)->Arg(300)->Arg(2000)->Arg(3000)->Complexity(benchmark::o1);

// A name that n objects share, half of them two levels down, the others one: finding the first
// active one compares their places in the hierarchy.
void BM_FindAmongTwins(benchmark::State& state) {
    engine::Engine e({.dataDir = benchDir(), .seed = 1});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n / 2; ++i) {
        engine::Object& shelf = e.world().create("Shelf");
        e.world().create("TeaCupWithSaucer", &e.world().create("Tray", &shelf));
        e.world().create("TeaCupWithSaucer", &shelf);
    }
    for (auto _ : state) benchmark::DoNotOptimize(e.find("TeaCupWithSaucer"));
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindAmongTwins)->Arg(2)->Arg(8)->Arg(64)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
