// The dial that turns under the finger: it keeps the angle at which it was grabbed, wherever
// the finger is, straight above and below its centre included.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "kit/effects/RotateAxix.h"
#include "support/TestEngine.h"

namespace {

TEST(RotateAxix, AnglesAreWholeTurnsWithoutDivisionOrFlip) {
    struct Case {
        float x, y, degrees;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 0},
                                           {0, 1, 90},
                                           {-1, 0, 180},
                                           {0, -1, -90},
                                           {-1, -1, -135},
                                           {-1, 1, 135},
                                           {0, 0, 0}}) {
        EXPECT_FLOAT_EQ(game::RotateAxix::angleOf(c.x, c.y), c.degrees) << c.x << ", " << c.y;
    }
}

TEST(RotateAxix, TurnsWithTheFingerKeepingTheGrabAngle) {
    struct Case {
        const char* name;
        engine::Vec2 grab;  ///< where the finger presses, relative to the dial's centre
        engine::Vec2 to;    ///< where it is dragged
        float turned;       ///< the dial's angle afterwards, from 30 degrees
    };
    const std::vector<Case> cases = {
        {"grabbed straight above, dragged to the left", {0, 1}, {-1, 0}, 120.0f},
        {"grabbed straight below, dragged to the right", {0, -1}, {1, 0}, 120.0f},
        {"grabbed on the left, dragged straight below", {-1, 0}, {0, -1}, -240.0f},
        {"grabbed on the right, not moved", {1, 0}, {1, 0}, 30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        auto& knob = t.object("Knob", {1.0f, -0.5f, 0});
        knob.collider->size = {3, 3, 1};
        knob.setLocalRotation({0, 0, 30});
        auto& dial = knob.addBehaviour<game::RotateAxix>();
        t.frames(1);
        t.down(1.0f + c.grab.x, -0.5f + c.grab.y);
        t.frames(1);
        EXPECT_EQ(t->log().lines().back(), "123");
        EXPECT_NEAR(dial.baseAngle, game::RotateAxix::angleOf(c.grab.x, c.grab.y) - 30.0f, 1e-3f);
        t.move(1.0f + c.to.x, -0.5f + c.to.y);
        t.frames(2);
        EXPECT_NEAR(knob.rotation().z, c.turned, 1e-3f);
        EXPECT_EQ(knob.position(), (engine::Vec3{1.0f, -0.5f, 0}));
    }
}

}  // namespace
