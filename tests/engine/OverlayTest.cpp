// A full-screen overlay (an ad) pauses the game: nothing of the world runs and game time stands
// still while the overlay hears the presses and the frames; afterwards the game goes on exactly
// where it was.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Application.h"
#include "engine/Overlay.h"
#include "engine/Replay.h"
#include "engine/tween/Tweens.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

struct Sheet : engine::Overlay {
    explicit Sheet(engine::Engine& e) : engine(e) {}
    void overlayPress(engine::Vec2 world) override {
        presses.push_back(world);
        if (world.x > 4.0f) engine.hideOverlay(*this);  // the close button's corner
    }
    void overlayFrame(engine::Ticks dt) override {
        shownFor += dt;
        if (engine.app().backKeyReleased()) engine.hideOverlay(*this);
    }
    engine::Engine& engine;
    std::vector<engine::Vec2> presses;
    engine::Ticks shownFor = 0;
};

struct Paused : ::testing::Test {
    std::vector<std::string> journal;
    test::TestEngine t;
    Sheet sheet{*t};
};

TEST_F(Paused, NothingOfTheGameRunsAndItsTimeStandsStill) {
    engine::Object& o = t.object("Thing");
    o.addBehaviour<test::Recorder>(&journal, std::vector<std::string>{"update", "Ping"});
    t->tweens().move(o, {.to = {3, 0, 0}, .time = 1.0f});
    o.behaviour<test::Recorder>()->invoke("Ping", 0.5f);
    t.frames(1);
    ASSERT_TRUE(t->showOverlay(sheet));
    Sheet other{*t};
    EXPECT_FALSE(t->showOverlay(other));  // one at a time
    const double gameTime = t->time().now();
    const float x = o.position().x;
    journal.clear();
    t.seconds(2.0);  // runs on the running clock while paused
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(t->time().now(), gameTime);
    EXPECT_EQ(o.position().x, x);
    EXPECT_EQ(sheet.shownFor, engine::toTicks(2.0));

    t->hideOverlay(sheet);
    t.seconds(0.5);  // the delayed call and the tween go on from where they were
    EXPECT_EQ(journal.front(), "update");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Ping"), journal.end());
    EXPECT_GT(o.position().x, x);
}

TEST_F(Paused, PressesGoToTheOverlayAndAHeldPressIsLetGoWithoutAClick) {
    engine::Object& button = t.object("Button", {0, 0, 0});
    button.tapButton = engine::TapButton{.message = "Ping", .target = "Button"};
    button.addBehaviour<test::Recorder>(&journal,
                                        std::vector<std::string>{"press", "release", "Ping"});
    t.down(0, 0);
    t.frames(1);
    ASSERT_TRUE(t->showOverlay(sheet));
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"press", "release"}));  // no "Ping"
    t.up(0, 0);
    t.down(1, 2);
    t.frames(1);
    ASSERT_EQ(sheet.presses.size(), 1u);
    EXPECT_NEAR(sheet.presses[0].x, 1.0f, 1e-3f);
    EXPECT_NEAR(sheet.presses[0].y, 2.0f, 1e-3f);
    t.up(1, 2);
    t.down(4.3f, 2.5f);  // closes it; its release is not a tap on the game
    t.up(4.3f, 2.5f);
    t.frames(3);
    EXPECT_FALSE(t->paused());
    EXPECT_EQ(journal.size(), 2u);
    // A press held on the close button (a replay's `press AdClose`) does not swallow the next
    // tap on the game.
    ASSERT_TRUE(t->showOverlay(sheet));
    t.down(4.3f, 2.5f);
    t.frames(2);
    ASSERT_FALSE(t->paused());
    t.down(0, 0);
    t.frames(1);
    t.up(0, 0);
    t.frames(1);
    EXPECT_EQ(journal.back(), "Ping");
}

TEST_F(Paused, TheBackKeyAndAReplayWaitReachTheOverlay) {
    ASSERT_TRUE(t->showOverlay(sheet));
    std::istringstream script("wait 1\nkey escape\nwait 0.5\n");
    const auto parsed = engine::parseReplay(script, "test");
    engine::ReplayPlayer player(*t, {[&] {
                                         t.frames(1);
                                         return true;
                                     },
                                     {},
                                     {}});
    ASSERT_EQ(player.play(parsed, "test"), "");
    EXPECT_FALSE(t->paused());
    EXPECT_EQ(sheet.shownFor, engine::toTicks(1.0 + 1.0 / 60.0));
    EXPECT_NEAR(t->time().now(), 0.5, 0.02);  // only the time after the ad counts for the game
}

}  // namespace
