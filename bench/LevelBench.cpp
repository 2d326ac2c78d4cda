// Whole levels played headless from their walkthrough replays, as the headless runner plays
// them: game seconds simulated per wall second, and how that falls as the scene grows.
//   BM_Level/N    the level with N extra objects: copies of its own sprites and colliders (no
//                 behaviours) beside the view
//   BM_DrawnLevel the walkthrough with every frame drawn offscreen at 1200 x 800 on SDL's
//                 software renderer, as a window without a graphics card draws it (art
//                 rasterised in the background): the drawing's CPU time a frame (draw_ms), the
//                 longest frame (engine frame and drawing, longest_ms) and how many took over
//                 20 ms (over_20ms) after the first second, all on the frames' thread; and the
//                 frames a new scene kept the last picture while its art was made (held, each
//                 waiting for a raster at most a display's frame, as a window does, and the
//                 longest such wait, longest_hold_ms)
// Options, before the Google Benchmark ones:
//   --scene=SCENE   build index or name (default below)
//   --replay=FILE   its walkthrough replay (default below)
//   --data=DIR      the built game data (default: the data folder beside this program)
// The time counted is the replay's frames; setting the game up and loading the scene (load_ms)
// are measured apart.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Session.h"
#include "engine/Application.h"
#include "engine/AudioOutput.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Replay.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "platform/Offscreen.h"

namespace {

// The plate-washing level and its walkthrough from the start to "Next".
constexpr const char* kDefaultScene = "4";
constexpr const char* kDefaultReplay = SK_SOURCE_DIR "/tests/replays/Level1.replay";
constexpr float kDt = 1.0f / 60.0f;

std::string gScene = kDefaultScene;
std::string gReplay = kDefaultReplay;
std::filesystem::path gData;
engine::ReplayScript gScript;

// Copies of the scene's own sprites and colliders, so that a bigger scene costs what more of
// this scene would: laid out on a grid to the right of the view, a wider kitchen rather than a
// more crowded one, where no pointer reaches them and no two boxes touch. They carry no name or
// tag the game looks for, so the walkthrough plays as it does without them.
void addExtras(engine::Engine& engine, int count) {
    struct Model {
        engine::SpriteRenderer sprite;
        std::optional<engine::BoxCollider> collider;
        engine::Vec3 scale;
    };
    std::vector<Model> models;
    float cell = 1.0f;
    engine.world().forEach([&](engine::Object& o) {
        if (!o.sprite || o.persistent()) return;
        models.push_back({*o.sprite, o.collider, o.lossyScale()});
        if (o.collider) {
            cell = std::max({cell, o.collider->size.x * std::fabs(models.back().scale.x),
                             o.collider->size.y * std::fabs(models.back().scale.y)});
        }
    });
    if (models.empty()) return;
    cell += 0.5f;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        const Model& model = models[static_cast<std::size_t>(i) % models.size()];
        engine::Object& o = engine.world().create("Extra" + std::to_string(i));
        o.setPosition({6.0f + cell * static_cast<float>(i % columns),
                       -3.0f + cell * static_cast<float>(i / columns), 0.0f});
        o.setLocalScale(model.scale);
        o.sprite = model.sprite;
        o.collider = model.collider;
    }
}

struct Outcome {
    double gameSeconds = 0.0;
    long frames = 0;
    std::string scene;  // where the walkthrough ended
    std::size_t logLines = 0;
    std::size_t objects = 0;
    double loadSeconds = 0.0;  // setting the game up and loading the scene, not timed
    // Drawn runs only: CPU seconds spent drawing, and the frames after the first second.
    double drawSeconds = 0.0;
    double longestFrame = 0.0;
    long framesOver20ms = 0;
    long held = 0;
    double longestHold = 0.0;  // seconds of frames held in a row
};

// CPU time of this thread: a shared machine's other work does not count in it.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plays the walkthrough once; with `clock`, it runs only while the frames do; `drawn` draws
// every frame offscreen.
std::string playLevel(int extras, Outcome& outcome, benchmark::State* clock = nullptr,
                      bool drawn = false) {
    app::Options options;
    options.headless = true;
    options.scene = gScene;
    options.gameData = gData.string();
    // A fresh player each time: a level that opens the next one says "kuch" only on its first
    // finish, so a settings file kept from the run before would change the walkthrough's log.
    const auto dataDir = std::filesystem::temp_directory_path() / "sk-level-bench";
    std::filesystem::remove_all(dataDir);
    options.dataDir = dataDir.string();
    const auto loading = std::chrono::steady_clock::now();
    app::Session session;
    if (auto e = app::startSession(options, session); !e.empty()) return e;
    engine::Engine& engine = *session.engine;
    engine::NullPlatformServices services;
    engine::NullAudioOutput silence;
    engine.setPlatform(services, silence);
    addExtras(engine, extras);
    engine.world().forEach([&outcome](engine::Object&) { ++outcome.objects; });
    outcome.loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loading).count();

    std::optional<platform::Offscreen> image;
    if (drawn) {
        image.emplace(engine, 1200, 800, platform::Rastering::InBackground);
        if (!image->ok()) return image->error();
    }
    std::optional<std::chrono::steady_clock::time_point> holding;
    auto frame = [&] {
        const double start = threadSeconds();
        engine.frame(kDt);
        if (image) {
            const double drawing = threadSeconds();
            const bool drawn = image->draw();
            const double end = threadSeconds();
            const auto now = std::chrono::steady_clock::now();
            if (!drawn && !holding) holding = now;
            if (drawn && holding) {
                outcome.longestHold = std::max(
                    outcome.longestHold, std::chrono::duration<double>(now - *holding).count());
                holding.reset();
            }
            outcome.held += drawn ? 0 : 1;
            // As a window does: a frame held waits a display's frame for the art's workers, or
            // less when a raster is done sooner.
            if (!drawn)
                image->renderer().textures().waitForRaster(std::chrono::microseconds(16667));
            outcome.drawSeconds += end - drawing;
            if (engine.time().now() > 1.0) {
                outcome.longestFrame = std::max(outcome.longestFrame, end - start);
                if (end - start > 0.020) ++outcome.framesOver20ms;
            }
        }
        return !engine.app().quitRequested() && !engine.scenes().activeSceneBroken();
    };
    auto none = [](const std::string&) { return std::string(); };
    engine::ReplayPlayer player(engine, {frame, none, none});
    if (clock != nullptr) clock->ResumeTiming();
    std::string error = player.play(gScript, gReplay);
    if (clock != nullptr) clock->PauseTiming();
    // As in the headless runner: a scene that fails to open ends the run; a request for one
    // that is not in the build list yet is only logged.
    if (error.empty() && engine.scenes().activeSceneBroken()) error = engine.scenes().lastError();
    outcome.gameSeconds = engine.time().now();
    outcome.frames = engine.time().frameCount();
    outcome.scene = engine.scenes().activeName();
    outcome.logLines = engine.log().lines().size();
    return error;
}

void BM_Level(benchmark::State& state) {
    const int extras = static_cast<int>(state.range(0));
    Outcome plain;
    if (auto e = playLevel(0, plain); !e.empty()) return state.SkipWithError(e.c_str());
    double gameSeconds = 0.0, loadSeconds = 0.0;
    Outcome outcome;
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        outcome = {};
        error = playLevel(extras, outcome, &state);
        gameSeconds += outcome.gameSeconds;
        loadSeconds += outcome.loadSeconds;
        state.ResumeTiming();
        if (!error.empty()) break;
    }
    if (!error.empty()) return state.SkipWithError(error.c_str());
    if (outcome.scene != plain.scene || outcome.frames != plain.frames ||
        outcome.logLines != plain.logLines) {
        return state.SkipWithError("the extra objects changed how the walkthrough played");
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = outcome.gameSeconds;
    state.counters["frames"] = static_cast<double>(outcome.frames);
    state.counters["objects"] = static_cast<double>(outcome.objects);
    state.counters["load_ms"] = 1000.0 * loadSeconds / static_cast<double>(state.iterations());
    state.SetComplexityN(static_cast<std::int64_t>(outcome.objects));
}
BENCHMARK(BM_Level)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Complexity(benchmark::oN)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_DrawnLevel(benchmark::State& state) {
    Outcome outcome;
    std::string error;
    double drawSeconds = 0.0, longest = 0.0;
    long frames = 0, over = 0, held = 0;
    double longestHold = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        outcome = {};
        error = playLevel(0, outcome, &state, true);
        drawSeconds += outcome.drawSeconds;
        frames += outcome.frames;
        longest = std::max(longest, outcome.longestFrame);
        over += outcome.framesOver20ms;
        held += outcome.held;
        longestHold = std::max(longestHold, outcome.longestHold);
        state.ResumeTiming();
        if (!error.empty()) break;
    }
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const auto runs = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(outcome.frames);
    state.counters["draw_ms"] = 1000.0 * drawSeconds / static_cast<double>(frames);
    state.counters["longest_ms"] = 1000.0 * longest;
    state.counters["over_20ms"] = static_cast<double>(over) / runs;
    state.counters["held"] = static_cast<double>(held) / runs;
    state.counters["longest_hold_ms"] = longestHold * 1000.0;
}
// One play a run: the game state that lives as long as the process (the loading screens' count)
// would change a second play of the whole game.
BENCHMARK(BM_DrawnLevel)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

bool readScript() {
    std::ifstream in(gReplay);
    if (!in) {
        std::cerr << "bench_LevelBench: " << gReplay << ": cannot open the replay\n";
        return false;
    }
    gScript = engine::parseReplay(in, gReplay);
    if (!gScript.error.empty()) std::cerr << "bench_LevelBench: " << gScript.error << '\n';
    return gScript.error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    gData = std::filesystem::path(argv[0]).parent_path() / "data";
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--scene=", 0) == 0) {
            gScene = arg.substr(8);
        } else if (arg.rfind("--replay=", 0) == 0) {
            gReplay = arg.substr(9);
        } else if (arg.rfind("--data=", 0) == 0) {
            gData = arg.substr(7);
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!readScript()) return 2;
    std::cout << "level " << gScene << ", walkthrough " << gReplay << '\n';
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
