/*
 * Opens a scene in a test engine and plays it through pointer events. Both constructors end in
 * `open`, which sets up the game, installs its services and then loads the scene. The input
 * helpers follow each pointer event with a frame of `dt`, and `last_` carries the pointer's place
 * from one call to the next.
 */
#include "support/GameScene.h"

#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/drag/DragSteps.h"

namespace test {

GameScene::GameScene(int buildIndex, const std::string& adsMode, bool workerThreads)
    : t(workerThreads) {
    open(buildIndex, adsMode);
}

GameScene::GameScene(int buildIndex, const ScratchDir& dataDir) : t(dataDir.path()) {
    open(buildIndex, "fill");
}

void GameScene::open(int buildIndex, const std::string& adsMode) {
    // Each failed step throws, so the constructor never hands a test a half-opened scene.
    if (auto set = app::setUpGame(*t, SK_BINARY_DIR "/data", data_); !set)
        throw std::runtime_error(set.error());
    if (auto e = app::installServices(*t, adsMode); !e) throw std::runtime_error(e.error());
    const engine::SceneEntry* entry = t->scenes().entry(buildIndex);
    if (entry == nullptr)
        throw std::runtime_error("no scene at build index " + std::to_string(buildIndex));
    if (!t->scenes().loadNow(*entry)) throw std::runtime_error(t->scenes().lastError());
}

engine::Object& GameScene::object(const std::string& name) {
    engine::Object* o = t->find(name);
    if (o == nullptr) {
        ADD_FAILURE() << "no active object \"" << name << "\"";
        // There is no object to return a reference to, so the recorded failure alone is not
        // enough.
        throw std::runtime_error("no object " + name);
    }
    return *o;
}

engine::Vec2 GameScene::pointOf(const std::string& name) {
    const engine::Vec3 p = engine::pressPoint(object(name));
    return {p.x, p.y};
}

void GameScene::tap(const std::string& name) {
    const engine::Vec2 p = pointOf(name);
    t.down(p.x, p.y);
    // This frame keeps press and release apart, so the game meets them in different updates.
    t.frames(1, dt);
    t.up(p.x, p.y);
    t.frames(1, dt);
    last_ = p;
}

void GameScene::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    t.down(from.x, from.y);
    t.frames(1, dt);
    // Counts from 1, since the press already stands at `from`: with 10 steps from x = 0 to x = 2
    // the moves go 0.2, 0.4 and so on up to 2.
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        t.move(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
        t.frames(1, dt);
    }
    last_ = to;
}

void GameScene::release() {
    // Relies on an earlier `drag` having set `last_`.
    t.up(last_.x, last_.y);
    t.frames(1, dt);
}

void GameScene::releaseAndGlideHome() {
    release();
    t.seconds(game::drag::kGlideHome, dt);
}

}  // namespace test
