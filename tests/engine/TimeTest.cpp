// One time base: delayed calls, routine waits, tweens and physics steps agree at every frame
// duration, at the start of a run and after minutes of it.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/Physics.h"
#include "engine/tween/Tweens.h"
#include "support/TestEngine.h"

namespace {

// At frame `armAt`, asks for the same duration three ways and notes the frame each one ends in.
class Stopwatch : public engine::Behaviour {
    SK_BEHAVIOUR(Stopwatch)
public:
    Stopwatch(std::int64_t armAt, float seconds) : armAt_(armAt), seconds_(seconds) {}
    std::map<std::string, std::int64_t> endedIn;

    void onUpdate() override {
        if (engine().time().frameCount() != armAt_) return;
        invoke("Called", seconds_);
        startRoutine(waitOnce());
        engine().tweens().move(object(),
                               {.to = {1, 0, 0}, .time = seconds_, .onComplete = "Moved"});
    }
    void Called() { note("delayed call"); }
    void Moved() { note("tween"); }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable t{engine::method("Called", &Stopwatch::Called),
                                           engine::method("Moved", &Stopwatch::Moved)};
        return t;
    }

private:
    engine::Routine waitOnce() {
        co_await engine::wait(seconds_);
        note("routine");
    }
    void note(const std::string& what) { endedIn[what] = engine().time().frameCount(); }
    std::int64_t armAt_;
    float seconds_;
};

TEST(OneTimeBase, DelayedCallsRoutinesAndTweensEndInTheSameFrameAtEveryFrameDuration) {
    // Frame durations as frames per second, durations in milliseconds: exact sums, no floats.
    for (int fps : {60, 30, 50, 10}) {
        const float dt = 1.0f / static_cast<float>(fps);
        for (int ms : {100, 250, 1000, 2200}) {
            // Armed in frame 1 (the reported case: at 0.02 s with --dt 0.02, 0.1 s runs at 0.12 s)
            // and again five minutes in, where summed float frame times used to have drifted.
            for (std::int64_t armAt : {std::int64_t{1}, std::int64_t{300} * fps}) {
                test::TestEngine t;
                auto& watch = t.object("Watch", {}, false, false)
                                  .addBehaviour<Stopwatch>(armAt, ms / 1000.0f);
                // The first frame whose time is at least the request's time plus the duration.
                const std::int64_t due = armAt + (std::int64_t{ms} * fps + 999) / 1000;
                t.frames(static_cast<int>(due + 2), dt);
                const std::map<std::string, std::int64_t> expected{
                    {"delayed call", due}, {"routine", due}, {"tween", due}};
                EXPECT_EQ(watch.endedIn, expected)
                    << fps << " fps, " << ms << " ms, armed in frame " << armAt;
            }
        }
    }
}

TEST(OneTimeBase, PhysicsStepsEveryTwoHundredthsOfTheSameCount) {
    for (int fps : {60, 30, 50, 10}) {
        test::TestEngine t;
        const float dt = 1.0f / static_cast<float>(fps);
        for (std::int64_t frame = 1; frame <= std::int64_t{600} * fps; ++frame) {  // ten minutes
            t.frames(1, dt);
            ASSERT_EQ(t->physics().steps(), frame * 50 / fps) << fps << " fps, frame " << frame;
        }
    }
}

}  // namespace
