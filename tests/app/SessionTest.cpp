// A whole run's parts end in one order: the engine first, then the game data it was given, so
// that the world's last onDestroy calls still reach the sounds and the particle presets. Under
// the sanitizers, the other order is a use of freed memory.

#include <gtest/gtest.h>

#include <string>

#include "app/Session.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/audio/SoundBank.h"
#include "engine/particles/ParticlePresets.h"
#include "support/ScratchDir.h"

namespace {

// What a behaviour finds of the game data in its last call.
struct LastLook final : engine::Behaviour {
    SK_BEHAVIOUR(LastLook)
public:
    explicit LastLook(std::string& seen) : seen_(seen) {}
    void onDestroy() override {
        const engine::ClipInfo* clip = engine().assets().sounds()->find("task");
        seen_ = clip != nullptr ? "task " + std::to_string(clip->lengthSeconds) : "no task";
        if (engine().assets().particles()->find("particle1") == nullptr) seen_ += ", no burst";
    }

private:
    std::string& seen_;
};

TEST(Session, TheEngineEndsBeforeTheGameDataItWasGiven) {
    test::ScratchDir dir;
    std::string seen;  // outlives the session
    {
        app::Options options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.gameData = SK_BINARY_DIR "/data";
        app::Session session;
        ASSERT_EQ(app::startSession(options, session), "");
        session.engine->world().create("Looker").addBehaviour<LastLook>(seen);
    }
    EXPECT_EQ(seen.rfind("task ", 0), 0u) << seen;
    EXPECT_EQ(seen.find("no burst"), std::string::npos) << seen;
}

}  // namespace
