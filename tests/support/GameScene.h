#pragma once
// A test engine holding one of the game's own scenes, loaded from the real data folder with
// every behaviour registered, and driven by the pointer in world units or by object names.

#include <string>

#include "app/GameSetup.h"
#include "engine/Bounds.h"
#include "support/TestEngine.h"

namespace test {

class GameScene {
    // Before the engine, so it ends after it: the world's last calls still reach the sounds.
    app::GameData data_;

public:
    /// Sets the game up from the built data folder, with the stand-in ad networks acting as
    /// `adsMode` (as --ads), and opens the scene of that build index; the scene's first frame
    /// has not run yet. The engine's background work runs between frames, as a headless run's,
    /// unless `workerThreads` gives it threads of its own.
    explicit GameScene(int buildIndex, const std::string& adsMode = "fill",
                       bool workerThreads = false);
    /// The same with the player's data (settings) in `dataDir`, as a later launch finds it.
    GameScene(int buildIndex, const ScratchDir& dataDir);

    TestEngine t;
    /// The frame duration of tap, drag and release (the game's rules are written for 1/60 s).
    float dt = TestEngine::kDt;

    /// The active object of that name; fails the test (and throws) when there is none.
    engine::Object& object(const std::string& name);
    /// Where a press on the object lands (its collider's centre, else its sprite's).
    engine::Vec2 pointOf(const std::string& name);

    /// Presses the named object, one frame, releases, one frame.
    void tap(const std::string& name);
    /// Presses at `from`, moves to `to` in `steps` drag frames, and keeps holding.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    /// The same, grabbing the named object where a press on it lands.
    void drag(const std::string& name, engine::Vec2 to, int steps = 10) {
        drag(pointOf(name), to, steps);
    }
    /// Releases where the pointer is, one frame.
    void release();
    /// Releases, and waits while an item let go away from its target glides home.
    void releaseAndGlideHome();

private:
    void open(int buildIndex, const std::string& adsMode);

    engine::Vec2 last_;
};

}  // namespace test
