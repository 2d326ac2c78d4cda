// The scrolling backgrounds: the strip that jumps back every tile (and stays put with no tile),
// the texture that scrolls within its sprite and is put back when disabled, the drift along
// the object's own axes, and the drift that starts its path again at the end.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "kit/effects/Scrollers.h"
#include "support/TestEngine.h"

namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so frames land on the checked times

TEST(Scrollers, StripSlidesLeftAndJumpsBackEveryTile) {
    struct Case {
        float speed, tile;
        std::vector<std::pair<double, float>> xs;  ///< (running time, expected x)
    };
    const std::vector<Case> cases = {
        {2.0f, 3.0f, {{0.5, 4.0f}, {1.375, 2.25f}, {1.625, 4.75f}, {3.25, 4.5f}}},
        {2.0f, 0.0f, {{0.5, 5.0f}, {2.0, 5.0f}}},  // no tile: stays where it started
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        test::TestEngine t;
        auto& strip = t.object("Bunting", {5.0f, 2.0f, 0.0f});
        auto& s = strip.addBehaviour<game::Done_BGScroller>();
        s.scrollSpeed = c.speed;
        s.tileSizeZ = c.tile;
        for (const auto& [time, x] : c.xs) {
            t.until(time, kDt);
            EXPECT_NEAR(strip.position().x, x, 1e-3f) << "at " << time << " s";
            EXPECT_FLOAT_EQ(strip.position().y, 2.0f);
        }
        EXPECT_EQ(s.startPosition, (engine::Vec3{5.0f, 2.0f, 0.0f}));
    }
}

TEST(Scrollers, SkyScrollsItsTextureAndIsPutBackWhenDisabled) {
    test::TestEngine t;
    auto& sky = t.object("Sky", {}, true, false);
    sky.sprite->textureOffset = {0.25f, 0.5f};
    auto& collision = t.object("collision", {}, false, false).addParticles("crack", 3);
    auto& scroll = sky.addBehaviour<game::bgScrollling>();
    scroll.speed = 0.4f;
    t.frames(1, kDt);
    EXPECT_EQ(scroll.savedOffset, (engine::Vec2{0.25f, 0.5f}));
    EXPECT_EQ(collision.sortingOrder, 50);
    EXPECT_TRUE(collision.isPlaying());
    t.until(3.0, kDt);  // 3 s at 0.4 widths a second: 0.2 past a wrap
    EXPECT_NEAR(sky.sprite->textureOffset.x, 0.2f, 1e-4f);
    EXPECT_EQ(sky.sprite->textureOffset.y, 0.0f);
    EXPECT_EQ(t->log().lines().back().rfind("X1 :0.2", 0), 0u) << t->log().lines().back();

    scroll.setEnabled(false);
    EXPECT_EQ(sky.sprite->textureOffset, (engine::Vec2{0.25f, 0.5f}));
    t.seconds(1.0, kDt);
    EXPECT_EQ(sky.sprite->textureOffset, (engine::Vec2{0.25f, 0.5f}));
    scroll.setEnabled(true);
    t.frames(1, kDt);  // on again from the running time, not from where it stopped
    EXPECT_NEAR(sky.sprite->textureOffset.x, 0.6f + 0.4f * kDt, 1e-4f);
}

TEST(Scrollers, DriftFollowsTheObjectsOwnAxes) {
    struct Case {
        const char* name;
        float turned;
        engine::Vec2 speed, direction;
        engine::Vec2 after;  ///< where it is after one second from (0, 0)
    };
    const std::vector<Case> cases = {
        {"the defaults: 3 a second to the left", 0, {3, 0}, {-1, 0}, {-3, 0}},
        {"turned a quarter: the left is down", 90, {3, 0}, {-1, 0}, {0, -3}},
        {"rising slowly", 0, {0, 0.5f}, {0, 1}, {0, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        auto& balloon = t.object("Balloon");
        balloon.setLocalRotation({0, 0, c.turned});
        auto& drift = balloon.addBehaviour<game::ScrollScript>();
        drift.speed = c.speed;
        drift.direction = c.direction;
        t.frames(1, 0.0f);
        t.seconds(1.0, kDt);
        EXPECT_NEAR(balloon.position().x, c.after.x, 1e-3f);
        EXPECT_NEAR(balloon.position().y, c.after.y, 1e-3f);
    }
}

// A balloon that joins a scene long after the game began still starts from its own start.
TEST(Scrollers, DriftLoopFollowsItsPathAndStartsAgainAtTheEnd) {
    struct Case {
        const char* name;
        engine::Vec2 velocity;
        float distance;
        std::vector<std::pair<double, engine::Vec2>> at;  ///< (seconds since its start, position)
    };
    const std::vector<Case> cases = {
        {"rising", {0, 0.5f}, 2.0f, {{1.0, {-4, -2.5f}}, {3.5, {-4, -1.25f}}, {4.5, {-4, -2.75f}}}},
        {"slanting", {0.3f, 0.4f}, 1.0f, {{1.0, {-3.7f, -2.6f}}, {2.5, {-3.85f, -2.8f}}}},
        {"no path: stays", {0, 0.5f}, 0.0f, {{1.0, {-4, -3}}, {5.0, {-4, -3}}}},
        {"no speed: stays", {0, 0}, 2.0f, {{1.0, {-4, -3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        t.until(10.0, kDt);
        auto& balloon = t.object("BalloonRising", {-4.0f, -3.0f, 0.0f});
        auto& drift = balloon.addBehaviour<game::DriftLoop>();
        drift.velocity = c.velocity;
        drift.distance = c.distance;
        t.frames(1, 0.0f);
        for (const auto& [seconds, where] : c.at) {
            t.until(10.0 + seconds, kDt);
            EXPECT_NEAR(balloon.position().x, where.x, 1e-3f) << "at " << seconds << " s";
            EXPECT_NEAR(balloon.position().y, where.y, 1e-3f) << "at " << seconds << " s";
        }
    }
}

}  // namespace
