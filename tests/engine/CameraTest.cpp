// Screen and world points with letterboxing.

#include <gtest/gtest.h>

#include <string>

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

// Which way the bars go turns on whether the screen is wider than the view (3:2): a pixel either
// side of 1200 x 800 puts half a pixel of bar on the sides or above and below.
TEST(Camera, TheLetterboxTurnsAtTheViewsOwnShape) {
    struct Case {
        float w, h;
        float x, y, width, height;
    };
    const Case cases[] = {
        {1200, 800, 0, 0, 1200, 800},                    // exactly 3:2: no bars
        {1201, 800, 0.5f, 0, 1200, 800},                 // a little wider: bars at the sides
        {1199, 800, 0, 0.5f / 1.5f, 1199, 1199 / 1.5f},  // a little narrower: above and below
        {1200, 801, 0, 0.5f, 1200, 800},                 // a little taller: above and below
        {1200, 799, 0.75f, 0, 1198.5f, 799},             // a little lower: at the sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        engine::Camera cam;
        cam.setScreenSize(c.w, c.h);
        const engine::Viewport v = cam.viewport();
        EXPECT_NEAR(v.x, c.x, 1e-3f);
        EXPECT_NEAR(v.y, c.y, 1e-3f);
        EXPECT_NEAR(v.width, c.width, 1e-3f);
        EXPECT_NEAR(v.height, c.height, 1e-3f);
    }
}

}  // namespace
