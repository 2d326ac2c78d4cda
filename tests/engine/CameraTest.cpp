// Screen and world points with letterboxing.

#include <gtest/gtest.h>

#include "engine/Camera.h"

namespace {

TEST(Camera, MapsTheViewIntoAnyScreenShapeWithLetterboxing) {
    struct Case {
        float w, h;
        engine::Vec3 world;
        float sx, sy;
    };
    const Case cases[] = {
        {1200, 800, {0, 0, 0}, 600, 400},
        {1200, 800, {-4.5f, 3, 0}, 0, 0},         // top left of the view
        {1600, 800, {-4.5f, 3, 0}, 200, 0},       // wide window: bars left and right
        {1200, 1200, {4.5f, -3, 0}, 1200, 1000},  // tall window: bars above and below
    };
    for (const Case& c : cases) {
        engine::Camera cam;
        cam.setScreenSize(c.w, c.h);
        const engine::Vec3 s = cam.worldToScreen(c.world);
        EXPECT_NEAR(s.x, c.sx, 1e-3f);
        EXPECT_NEAR(s.y, c.sy, 1e-3f);
        const engine::Vec3 back = cam.screenToWorld({s.x, s.y, 0});
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_FLOAT_EQ(back.z, -10.0f);  // depth 0 is the camera's plane
    }
}

}  // namespace
