// Cost of one engine frame and of a lookup by name, and how they grow with the scene.
//
// The frame scene has N objects; half carry a behaviour, a fifth run a tween and a fifth have a
// trigger collider, and one item is held and dragged by the pointer the whole time. At N = 300
// that is the game's busiest level: 150 behaviours, 60 tweens, 60 colliders.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "kit/Drag.h"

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
            e.tweens().move(o, {.to = {x, y - 0.2f, 0}, .time = 0.5f, .loop = engine::Loop::PingPong});
        if (i % 5 == 2) o.collider = engine::BoxCollider{.size = {0.3f, 0.3f, 1}};
    }
    engine::Object& held = e.world().create("Held");
    held.collider = engine::BoxCollider{};
    held.sprite = engine::SpriteRenderer{.sprite = "plate", .sortingOrder = 1000};
    held.addBehaviour<game::Drag>();
}

void BM_Frame(benchmark::State& state) {
    engine::Engine e({.dataDir = benchDir(), .seed = 1});
    buildScene(e, static_cast<int>(state.range(0)));
    e.frame(1.0f / 60);
    e.pointer().push({engine::PointerEvent::Type::Down, {600, 400}});
    e.frame(1.0f / 60);
    float t = 0;
    for (auto _ : state) {
        t += 0.05f;
        e.pointer().push({engine::PointerEvent::Type::Move, {600 + 100 * std::sin(t), 400}});
        e.frame(1.0f / 60);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(300)->Arg(1000)->Arg(3000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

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

}  // namespace

BENCHMARK_MAIN();
