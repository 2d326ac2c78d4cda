#pragma once
// A small fixture for engine and game tests: an engine in a scratch data folder, a builder for
// objects, and frames and pointer input at fixed time, all in world units.
// The engine's teardown still calls onDisable and onDestroy, so anything its behaviours write to
// must be declared before the TestEngine.

#include <string>

#include <fstream>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/Assets.h"
#include "engine/AudioSystem.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/SoundBank.h"
#include "support/ScratchDir.h"

namespace test {

class TestEngine {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    /// An engine whose background work runs on the main thread at the end of each frame, as a
    /// headless run's does, so a test repeats exactly.
    TestEngine() : TestEngine(false) {}
    /// The same, or (true) with worker threads of its own for that work, as the window has.
    explicit TestEngine(bool workerThreads)
        : options_{.dataDir = dir_.path(), .seed = 1, .workerThreads = workerThreads} {
        engine_.emplace(options_);
    }
    /// The same with the player's data (settings) in `dataDir` instead of the scratch folder.
    explicit TestEngine(const std::filesystem::path& dataDir)
        : options_{.dataDir = dataDir, .seed = 1, .workerThreads = false} {
        engine_.emplace(options_);
    }

    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return &*engine_; }
    engine::Engine& get() { return *engine_; }

    /// Ends the engine and starts a new one on the same data folder, as the next launch of the
    /// game does: the settings stay, nothing else does.
    void relaunch() {
        engine_.reset();
        engine_.emplace(options_);
        sounds_.reset();
    }
    const ScratchDir& dir() const { return dir_; }

    /// Gives the engine the game's sound definitions, as the game does: clips have their
    /// lengths and scenes may name them.
    void loadSounds() {
        auto sounds = engine::SoundBank::load(SK_SOURCE_DIR "/data/sounds.json");
        if (!sounds) return;
        sounds_ = std::move(*sounds);
        engine_->audio().setSoundBank(&*sounds_);
        engine_->assets().setSounds(&*sounds_);
    }

    /// Points the engine at a game data folder of its own holding just these scenes, each given
    /// as (build index, name, scene JSON) and stored as <name>.json; returns the build list's
    /// error.
    std::string useScenes(const std::vector<std::tuple<int, std::string, std::string>>& scenes) {
        const auto dir = dir_.path() / "game";
        std::filesystem::create_directories(dir / "scenes");
        std::string list = R"({"scenes": [)";
        for (const auto& [index, name, json] : scenes) {
            std::ofstream(dir / "scenes" / (name + ".json")) << json;
            if (list.back() != '[') list += ", ";
            list += R"({"index": )" + std::to_string(index) + R"(, "name": ")" + name +
                    R"(", "file": ")" + name + R"(.json"})";
        }
        std::ofstream(dir / "scenes" / "build.json") << list << "]}";
        engine_->assets().setGameData(dir);
        return engine_->scenes().loadBuildList(dir / "scenes" / "build.json").error();
    }

    /// An object at a world position, with an optional sprite (size 1x1) and collider (1x1x1).
    engine::Object& object(const std::string& name, engine::Vec3 at = {}, bool withSprite = true,
                           bool withCollider = true, engine::Object* parent = nullptr) {
        engine::Object& o = engine_->world().create(name, parent);
        o.setPosition(at);
        if (withSprite) o.sprite = engine::SpriteRenderer{.sprite = name};
        if (withCollider) o.collider = engine::BoxCollider{};
        return o;
    }

    /// Runs frames of fixed duration.
    void frames(int n = 1, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine_->frame(dt);
    }
    /// Runs frames until `seconds` have passed: game time, and while an overlay pauses the game,
    /// the running time that goes on meanwhile.
    void seconds(double s, float dt = kDt) {
        const engine::Ticks end = engine_->time().runningTicks() + engine::toTicks(s);
        while (engine_->time().runningTicks() < end) engine_->frame(dt);
    }
    /// Runs frames until the game time reaches `time` (seconds since the engine started), for a
    /// timeline of checks at fixed moments.
    void until(double time, float dt = kDt) {
        const engine::Ticks end = engine::toTicks(time);
        while (engine_->time().ticks() < end) engine_->frame(dt);
    }

    // Pointer input at world points; it takes effect in the next frame.
    void down(float x, float y) { push(engine::PointerEvent::Type::Down, x, y); }
    void move(float x, float y) { push(engine::PointerEvent::Type::Move, x, y); }
    void up(float x, float y) { push(engine::PointerEvent::Type::Up, x, y); }

private:
    void push(engine::PointerEvent::Type type, float x, float y) {
        const engine::Vec3 s = engine_->camera().worldToScreen({x, y, 0.0f});
        engine_->pointer().push({type, {s.x, s.y}});
    }

    ScratchDir dir_;
    engine::EngineOptions options_;
    std::optional<engine::SoundBank> sounds_;  // lives longer than the engine that plays it
    std::optional<engine::Engine> engine_;
};

}  // namespace test
