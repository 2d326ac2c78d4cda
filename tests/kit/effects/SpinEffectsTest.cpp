// The rocking and spinning decorations: their kick, their tween's speed and loop, and that the
// tween outlives the effect.

#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/Tweens.h"
#include "kit/effects/SpinEffects.h"
#include "support/TestEngine.h"

namespace {

struct Case {
    const char* name;
    std::function<void(engine::Object&)> attach;
    float kick;  ///< z right after the start
    // (seconds after the start, expected z)
    std::vector<std::pair<double, float>> path;
};

TEST(SpinEffects, KickThenTurnAtTheirSpeedWithTheirLoop) {
    const std::vector<Case> cases = {
        // +5, then to -5 at 45 degrees a second and back: a leg of 10/45 s.
        {"ButtonEffect",
         [](engine::Object& o) { o.addBehaviour<game::ButtonEffect>(); },
         5.0f,
         {{10.0 / 45.0, -5.0f}, {20.0 / 45.0, 5.0f}, {25.0 / 45.0, 0.0f}}},
        // From 0 to -1080 in 24 s, then from 0 again.
        {"LoopRotate",
         [](engine::Object& o) { o.addBehaviour<game::LoopRotate>(); },
         0.0f,
         {{12.0, -540.0f}, {25.0, -45.0f}}},
        // One long spin from +5 at 20 degrees a second.
        {"Rotation",
         [](engine::Object& o) { o.addBehaviour<game::Rotation>(); },
         5.0f,
         {{10.0, -195.0f}, {100.0, -1995.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        auto& o = t.object("Deco");
        c.attach(o);
        t->frame(0.0f);  // the start, without time passing
        EXPECT_FLOAT_EQ(o.localRotation().z, c.kick);
        for (const auto& [seconds, z] : c.path) {
            t.until(seconds, 1.0f / 90.0f);
            EXPECT_NEAR(o.localRotation().z, z, 0.05f) << "at " << seconds << " s";
        }
    }
}

TEST(SpinEffects, TheTweenOutlivesTheEffectButNotAStop) {
    test::TestEngine t;
    auto& o = t.object("Button");
    auto& effect = o.addBehaviour<game::ButtonEffect>();
    t.frames(2);
    o.removeBehaviour(effect);
    t.frames(2);
    EXPECT_EQ(t->tweens().count(o), 1);
    t->tweens().stop(o);
    const float z = o.localRotation().z;
    t.frames(5);
    EXPECT_EQ(o.localRotation().z, z);
}

}  // namespace
