// Cost of the game's drawing, for comparison with bench/RenderBaselineBench.cpp (plain SDL):
//   (default)                  Google Benchmark: a frame of 150 sprites and 500 particles drawn
//                              offscreen at 1200 x 800; needs --data=DIR (the built data folder);
//                              with --scene=SCENE, that scene's frame after --seconds=S of play
//                              (default 2) instead
//   --dump-scene DIR SCENE FILE [S]  writes the frame of a scene (build index or name) after S
//                              seconds of play (default: its first frame) as quads for the
//                              baseline; bench/StartupBench.cpp opens the game on the first one
//   --dump-frame DIR FILE      writes the 150-sprite frame as quads for the baseline
//   --draw-scene DIR SCENE N   draws the scene's frame after 2 seconds N times after a first
//                              one, and nothing else: for counting instructions, e.g.
//                              valgrind --tool=callgrind
//                              --toggle-collect='platform::Renderer::draw(*'
// The quad format is described at the top of RenderBaselineBench.cpp.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "platform/Offscreen.h"
#include "platform/SvgArt.h"
#include "platform/TextureCache.h"

namespace {

// The offscreen image and the camera in dumpQuads both take this size, so the timed frame and the
// dumped quads cover the same pixels.
constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr int kSprites = 150;
constexpr int kSystems = 5;
constexpr int kParticlesEach = 100;

std::filesystem::path gDataDir;
std::string gScene;  // a scene of the game in place of the crowd
float gSeconds = 2.0f;

// A fixed crowd of fixtures and items all over the view, some turned, mirrored or see-through,
// and five particle systems that keep 100 particles each.
class CrowdScene {
public:
    // The assets get the address of presets_, so that member must stay in place for as long as the
    // engine draws. Data folder and presets are set before any object is created that names a
    // sprite or the "crowd" preset.
    explicit CrowdScene(const std::filesystem::path& data)
        : engine_(
              {.dataDir = std::filesystem::temp_directory_path() / "sk-render-bench", .seed = 7}),
          presets_(*engine::ParticlePresets::parse(R"({"presets": {
              "crowd": {"sprite": "bubble", "duration": 1, "looping": true, "rate": 200,
                        "lifetime": [100, 100], "speed": [0.4, 1.6], "spread": 360,
                        "size": [0.12, 0.3], "rotationSpeed": [-90, 90],
                        "colorOverLife": [{"t": 0, "color": [1, 1, 1, 0.9]}],
                        "maxParticles": 100}}})",
                                                   "bench")) {
        engine_.assets().setGameData(data);
        engine_.assets().setParticles(&presets_);
        static const char* kArt[] = {"sink",   "counter", "cupboard", "window", "rack",
                                     "dryer",  "table",   "board",    "tap",    "plate",
                                     "sponge", "soap",    "dirt",     "play",   "cup"};
        // All the random numbers below come from this one sequence, so adding or reordering a draw
        // changes every later sprite and makes timings incomparable with earlier runs. Braced
        // lists are evaluated left to right, which fixes the order within a line too.
        engine::Random random(11);
        for (int i = 0; i < kSprites; ++i) {
            engine::Object& o = engine_.world().create("Sprite" + std::to_string(i));
            o.setPosition({random.range(-4.2f, 4.2f), random.range(-2.7f, 2.7f), 0.0f});
            const float size = random.range(0.4f, 1.6f);
            // With 15 names and 150 sprites each picture appears ten times, spread over the
            // sorting orders: "sink", at i = 0, 15, 30 and so on, gets orders 0, 1, 2 and so on.
            o.sprite = engine::SpriteRenderer{.sprite = kArt[i % std::size(kArt)],
                                              .sortingOrder = i % 7,
                                              .size = {size, size * random.range(0.6f, 1.0f)}};
            // The periods 3, 5 and 4 share no factor, so the variations also occur together: 50
            // sprites are turned, 30 mirrored and 38 see-through, and sprites 0, 60 and 120 are
            // all three.
            if (i % 3 == 0) o.setLocalRotation({0.0f, 0.0f, random.range(-45.0f, 45.0f)});
            if (i % 5 == 0) o.setLocalScale({-1.0f, 1.0f, 1.0f});
            if (i % 4 == 0) o.sprite->color.a = 0.8f;
        }
        for (int i = 0; i < kSystems; ++i) {
            engine::Object& o = engine_.world().create("Stream" + std::to_string(i));
            o.setPosition({-3.6f + 1.8f * static_cast<float>(i), 0.0f, 0.0f});
            o.addParticles("crowd", 3).play();
        }
        // Runs one simulated second. At 200 particles a second a system reaches its cap of 100
        // after about half of it, and the lifetime of 100 seconds far outlasts the run.
        for (int f = 0; f < 60; ++f) engine_.frame(1.0f / 60.0f);
    }

    engine::Engine& engine() { return engine_; }
    // Counts what is really alive, so the benchmark's counter shows whether the intended load was
    // reached. Objects without a particle system return null and are passed over.
    std::size_t particleCount() const {
        std::size_t n = 0;
        engine_.world().forEach([&](engine::Object& o) {
            if (o.particles() != nullptr) n += o.particles()->particles().size();
        });
        return n;
    }

private:
    engine::Engine engine_;
    engine::ParticlePresets presets_;
};

// Clamps before scaling, so a colour outside 0 to 1 still gives a value from 0 to 255; an alpha of
// 0.8 becomes 204.
int channel(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Writes the list as the baseline's quads, with the renderer's own sizes and positions.
bool dumpQuads(const engine::Engine& engine, const std::string& file) {
    engine::DrawList list;
    list.build(engine);
    engine::Camera camera = engine.camera();
    camera.setScreenSize(kWidth, kHeight);
    const float ppu = camera.pixelsPerUnit();
    std::ofstream out(file);
    const engine::Viewport v = camera.viewport();
    out << "size " << kWidth << ' ' << kHeight << "\nview " << v.x << ' ' << v.y << ' ' << v.width
        << ' ' << v.height << '\n';
    std::map<std::string, int> ids;
    auto texture = [&](std::string_view sprite, float w,
                       float h) -> std::optional<std::pair<int, std::pair<int, int>>> {
        const auto path = engine.assets().spriteFile(list.scene(), sprite);
        std::string error;
        auto art = platform::SvgArt::read(path, error);
        if (!art) return std::nullopt;
        // Rasterised at its size on screen, as the game does for art that holds still.
        const std::pair<int, int> size{std::max(1, static_cast<int>(std::lround(w))),
                                       std::max(1, static_cast<int>(std::lround(h)))};
        const std::string key =
            path.string() + ' ' + std::to_string(size.first) + ' ' + std::to_string(size.second);
        auto [it, added] = ids.emplace(key, static_cast<int>(ids.size()));
        if (added) out << "texture " << it->second << ' ' << key << '\n';
        return std::pair{it->second, size};
    };
    auto colour = [&](engine::Color c) {
        out << ' ' << channel(c.r) << ' ' << channel(c.g) << ' ' << channel(c.b) << ' '
            << channel(c.a);
    };
    for (const engine::DrawItem& item : list.items()) {
        const engine::Vec3 c = camera.worldToScreen({item.centre.x, item.centre.y, 0.0f});
        const float w = item.size.x * ppu, h = item.size.y * ppu;
        using Kind = engine::DrawItem::Kind;
        if (item.kind == Kind::Sprite || (item.kind == Kind::Image && !item.sprite.empty())) {
            auto t = texture(item.sprite, w, h);
            if (!t) return false;
            const float fill = item.kind == Kind::Image ? item.fill : 1.0f;
            const int columns = std::max(1, static_cast<int>(std::lround(fill * t->second.first)));
            const float left = item.flipX ? c.x + w * 0.5f - w * fill : c.x - w * 0.5f;
            out << "quad " << t->first << ' ' << left << ' ' << c.y - h * 0.5f << ' ' << w * fill
                << ' ' << h << ' ' << -item.rotation << ' '
                << (item.flipX ? 1 : 0) + (item.flipY ? 2 : 0);
            colour(item.color);
            out << ' ' << columns << ' ' << t->second.second << '\n';
        } else if (item.kind == Kind::Particles) {
            const float nominal = std::max(item.particleSize * ppu, 1.0f);
            auto t = texture(item.sprite, nominal, nominal);
            if (!t) return false;
            const float aspect =
                static_cast<float>(t->second.first) / static_cast<float>(t->second.second);
            const float fitW = aspect >= 1.0f ? 1.0f : aspect,
                        fitH = aspect >= 1.0f ? 1.0f / aspect : 1.0f;
            out << "batch " << t->first << ' ' << item.particles->size() << '\n';
            for (const engine::Particle& p : *item.particles) {
                const engine::Vec3 s = camera.worldToScreen(p.position);
                out << "p " << s.x << ' ' << s.y << ' ' << 0.5f * p.size * ppu * fitW << ' '
                    << 0.5f * p.size * ppu * fitH << ' ' << -p.rotation;
                colour(p.color);
                out << '\n';
            }
        } else if (item.kind == Kind::Text) {
            out << "text " << item.fontSize * ppu << ' ' << w << ' ' << c.x << ' ' << c.y;
            colour(item.color);
            out << ' ' << item.text << '\n';
        }
    }
    return static_cast<bool>(out);
}

// A scene as the game opens it, without its window and sound, played for `seconds` (at least
// one frame) on a fresh player; nullptr with the reason on stderr when it cannot start.
std::unique_ptr<app::Session> playScene(const std::string& data, const std::string& scene,
                                        float seconds) {
    app::Options options;
    options.gameData = data;
    options.scene = scene;
    const auto dataDir = std::filesystem::temp_directory_path() / "sk-render-bench";
    std::filesystem::remove_all(dataDir);
    options.dataDir = dataDir.string();
    auto session = std::make_unique<app::Session>();
    if (auto e = app::startSession(options, *session); !e.empty()) {
        std::cerr << "bench_RenderBench: " << e << '\n';
        return nullptr;
    }
    do {
        session->engine->frame(1.0f / 60.0f);
    } while (session->engine->time().now() < seconds);
    return session;
}

int dumpScene(const std::string& data, const std::string& scene, const std::string& file,
              float seconds) {
    auto session = playScene(data, scene, seconds);
    if (!session) return 2;
    return dumpQuads(*session->engine, file) ? 0 : 1;
}

void drawFrames(benchmark::State& state, engine::Engine& engine) {
    platform::Offscreen image(engine, kWidth, kHeight);
    if (!image.ok()) return state.SkipWithError(image.error().c_str());
    image.draw();  // rasterises the art once
    for (auto _ : state) image.draw();
    state.counters["textures"] = static_cast<double>(image.renderer().textures().textureCount());
}

void BM_DrawFrame(benchmark::State& state) {
    if (!gScene.empty()) {
        auto session = playScene(gDataDir.string(), gScene, gSeconds);
        if (!session) return state.SkipWithError("the scene did not start");
        return drawFrames(state, *session->engine);
    }
    CrowdScene scene(gDataDir);
    drawFrames(state, scene.engine());
    state.counters["particles"] = static_cast<double>(scene.particleCount());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// Times only the building of the list, on the same crowd, so its share of BM_DrawFrame can be told
// apart. The list is reused from one iteration to the next.
void BM_BuildDrawList(benchmark::State& state) {
    CrowdScene scene(gDataDir);
    engine::DrawList list;
    for (auto _ : state) {
        list.build(scene.engine());
        benchmark::DoNotOptimize(list.items().data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--dump-scene") == 0)
        return dumpScene(argv[2], argv[3], argv[4], argc >= 6 ? std::stof(argv[5]) : 0.0f);
    if (argc >= 5 && std::strcmp(argv[1], "--draw-scene") == 0) {
        auto session = playScene(argv[2], argv[3], gSeconds);
        if (!session) return 2;
        platform::Offscreen image(*session->engine, kWidth, kHeight);
        for (int i = 0, n = std::stoi(argv[4]); i <= n; ++i) image.draw();
        return image.ok() ? 0 : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--dump-frame") == 0) {
        CrowdScene scene(argv[2]);
        return dumpQuads(scene.engine(), argv[3]) ? 0 : 1;
    }
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--data=", 7) == 0)
            gDataDir = argv[i] + 7;
        else if (std::strncmp(argv[i], "--scene=", 8) == 0)
            gScene = argv[i] + 8;
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            gSeconds = std::stof(argv[i] + 10);
        else
            rest.push_back(argv[i]);
    }
    if (gDataDir.empty()) {
        std::cerr << "bench_RenderBench: give the built game data with --data=DIR\n";
        return 2;
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
