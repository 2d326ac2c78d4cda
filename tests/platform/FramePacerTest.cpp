// The window's frames at the display's rate: the pacer fills each frame with sleep when the
// presents do not wait for the display, stays out of the way when they do, and does not trust a
// vsync that lets presents through at once.

#include "platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Runs `frames` frames, each taking `work` before its present (the present itself takes `present`),
// sleeping as the pacer says; returns the time they took in all.
Clock::duration run(FramePacer& pacer, int frames, Clock::duration work,
                    Clock::duration present = {}) {
    const Clock::time_point start{};
    Clock::time_point now = start;
    for (int i = 0; i < frames; ++i) {
        now += work + present;
        now += pacer.afterPresent(now);
    }
    return now - start;
}

TEST(FramePacerTest, WithoutVsyncEachFrameTakesAFrameOfTheDisplay) {
    struct Case {
        const char* what;
        double hz;
        Clock::duration work;
        double frameMs;  // what each frame after the first takes
    };
    const Case cases[] = {
        {"a light frame at 60 Hz", 60.0, microseconds(500), 1000.0 / 60},
        {"a light frame at 144 Hz", 144.0, microseconds(500), 1000.0 / 144},
        {"a display of unknown rate: 60 Hz", 0.0, microseconds(500), 1000.0 / 60},
        {"frames longer than the display's: no sleep", 60.0, milliseconds(25), 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(c.hz, false);
        const Clock::duration first = c.work;  // when it began is not known: no sleep
        const auto rest =
            std::chrono::duration<double, std::milli>(run(pacer, 121, c.work) - first);
        EXPECT_NEAR(rest.count(), 120 * c.frameMs, 1.0);
        EXPECT_TRUE(pacer.pacing());
    }
}

TEST(FramePacerTest, ALongFrameIsNotMadeUpForWithARush) {
    FramePacer pacer(60.0, false);
    run(pacer, 10, microseconds(500));
    Clock::time_point now{};
    now += milliseconds(100);  // one frame took a tenth of a second
    pacer.afterPresent(now);
    now += microseconds(500);
    // The next frame still gets a whole frame's time, not the six it missed.
    EXPECT_GT(pacer.afterPresent(now), milliseconds(15));
}

TEST(FramePacerTest, AVsyncThatHoldsIsTrustedAndOneThatDoesNotIsNot) {
    FramePacer holds(60.0, true);
    run(holds, 300, microseconds(500), microseconds(16167));
    EXPECT_FALSE(holds.pacing());

    FramePacer leaks(60.0, true);  // a compositor that returns every present at once
    const auto took = run(leaks, 300, microseconds(500));
    EXPECT_TRUE(leaks.pacing());
    // After the first second watched, the frames keep the display's pace.
    EXPECT_GT(std::chrono::duration_cast<milliseconds>(took).count(), 3900);
}

TEST(FramePacerTest, AfterAPauseTheNextFrameStartsAfresh) {
    FramePacer pacer(60.0, false);
    Clock::time_point now{};
    for (int i = 0; i < 5; ++i) now += pacer.afterPresent(now);
    pacer.restart();
    now += std::chrono::seconds(3);  // held for three seconds
    // Neither a rush of frames for the time held, nor a wait: the game goes on at its pace.
    EXPECT_EQ(pacer.afterPresent(now), Clock::duration::zero());
    now += microseconds(500);
    const auto next = pacer.afterPresent(now);
    EXPECT_GT(next, milliseconds(15));
    EXPECT_LT(next, milliseconds(17));
}

}  // namespace
