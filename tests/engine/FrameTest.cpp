// The frame: the order of calls within it, delayed calls, step routines and their lifetimes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scheduler.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

using Journal = std::vector<std::string>;

// Does one thing of every kind in its first update, so the next frame shows their order.
class Orchestra : public engine::Behaviour {
    SK_BEHAVIOUR(Orchestra)
public:
    explicit Orchestra(Journal* j) : journal(j) {}
    Journal* journal;
    // Limits the arming to one update; otherwise the second frame would start another routine and
    // add its "routine begins" to the order being checked.
    bool armed = true;
    void onUpdate() override {
        journal->push_back("update");
        if (!armed) return;
        armed = false;
        // The name is looked up in methods() when the call comes due, so a delayed method must
        // have an entry there.
        invoke("Later", 0.0f);
        // The routine runs at once up to its first wait, so "routine begins" is written in the
        // arming frame and only "routine resumes" falls in the next.
        startRoutine(steps());
        // The job copies the journal pointer instead of capturing this, so it does not depend on
        // the behaviour still being alive when the queue runs.
        engine().mainThread().post([j = journal] { j->push_back("queue"); });
    }
    void Later() { journal->push_back("invoke"); }
    engine::Routine steps() {
        journal->push_back("routine begins");
        co_await engine::wait(0.0f);
        journal->push_back("routine resumes");
    }
    const engine::MethodTable& methods() const override {
        // One table serves every instance: it is built on first use and holds member pointers, not
        // objects.
        static const engine::MethodTable t{engine::method("Later", &Orchestra::Later)};
        return t;
    }
};

TEST(Frame, CallsComeInTheContractOrder) {
    Journal journal;
    test::TestEngine t;
    auto& o = t.object("Conductor");
    o.addBehaviour<Orchestra>(&journal);
    t.frames(1);  // start, then the first update arms everything
    // Drops what the arming frame wrote, such as "update" and "routine begins", so the comparison
    // covers one frame only.
    journal.clear();
    t.frames(1);
    // Queue first; the routine waited 0 s and the delay was 0 s, so both run in the frame after.
    EXPECT_EQ(journal, (Journal{"queue", "update", "invoke", "routine resumes"}));
}

TEST(Frame, AddedBehaviourIsCreatedAndEnabledAtOnceAndStartsNextFrame) {
    Journal journal;
    test::TestEngine t;
    auto& o = t.object("Item");
    o.addBehaviour<test::Recorder>(&journal, Journal{"create", "enable", "start", "update"});
    EXPECT_EQ(journal, (Journal{"create", "enable"}));
    t.frames(1);
    EXPECT_EQ(journal, (Journal{"create", "enable", "start", "update"}));
}

TEST(Frame, ACallByNameStartsAPendingBehaviourFirstAndNeverReachesOneThatCannotStart) {
    Journal journal;
    test::TestEngine t;
    auto& awake = t.object("Awake");
    auto& asleep = t.object("Asleep");
    asleep.setActive(false);
    awake.addBehaviour<test::Recorder>(&journal, Journal{"start", "Ping"}, "awake");
    asleep.addBehaviour<test::Recorder>(&journal, Journal{"start", "Ping"}, "asleep");
    // No frame has run yet, so the call itself has to start the behaviour; the frames that follow
    // do not start it a second time.
    EXPECT_TRUE(awake.sendMessage("Ping"));
    // The refused call is not kept for later: once the object is active, the journal gains
    // "asleep:start" but no "asleep:Ping".
    EXPECT_FALSE(asleep.sendMessage("Ping"));
    t.frames(1);
    asleep.setActive(true);
    t.frames(1);
    EXPECT_EQ(journal, (Journal{"awake:start", "awake:Ping", "asleep:start"}));
}

class Timed : public engine::Behaviour {
    SK_BEHAVIOUR(Timed)
public:
    // Each call's name with the game time at which it ran, in the order they ran.
    std::vector<std::pair<std::string, double>> calls;
    void A() { calls.emplace_back("A", engine().time().now()); }
    void B() { calls.emplace_back("B", engine().time().now()); }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable t{engine::method("A", &Timed::A),
                                           engine::method("B", &Timed::B), SK_METHOD(Timed, walk)};
        return t;
    }
    // Started at time 0 it records "step" at 0, 0.5 and 1.0, then "done" at 1.5, because the last
    // step is followed by a wait too. That makes four entries in all.
    engine::Routine walk() {
        for (int i = 0; i < 3; ++i) {
            calls.emplace_back("step", engine().time().now());
            co_await engine::wait(0.5f);
        }
        calls.emplace_back("done", engine().time().now());
    }
};

TEST(DelayedCalls, RunInDueOrderOnGameTime) {
    test::TestEngine t;
    auto& timed = t.object("T").addBehaviour<Timed>();
    timed.invoke("B", 1.0f);
    timed.invoke("A", 0.5f);
    timed.invoke("A", 1.0f);        // same moment as the first B: the earlier request goes first
    timed.invoke("Missing", 0.1f);  // not in the table: nothing happens but a log line
    t.seconds(2.0);
    ASSERT_EQ(timed.calls.size(), 3u);
    EXPECT_EQ(timed.calls[0].first, "A");
    EXPECT_NEAR(timed.calls[0].second, 0.5, 1.0 / 60);
    EXPECT_EQ(timed.calls[1].first, "B");
    EXPECT_EQ(timed.calls[2].first, "A");
    EXPECT_NEAR(timed.calls[2].second, 1.0, 1e-6);  // 60 frames of 1/60 s land exactly on 1 s
    EXPECT_THAT(
        t->log().lines(),
        testing::ElementsAre(R"(no receiver for "Missing" on "T" (delayed call of Timed))"));
}

TEST(StepRoutines, WaitOnGameTimeBetweenSteps) {
    test::TestEngine t;
    auto& timed = t.object("T").addBehaviour<Timed>();
    timed.startRoutine(timed.walk());
    ASSERT_EQ(timed.calls.size(), 1u);  // runs at once up to its first wait
    // Frames of 0.1 s divide the 0.5 s wait evenly, five to a wait, so the steps land on their due
    // times within the tight tolerance below.
    t.seconds(2.0, 0.1f);
    std::vector<double> at;
    for (auto& c : timed.calls) at.push_back(c.second);
    // Must come before the indexing below, which would read past the end if the routine had
    // stopped early.
    ASSERT_EQ(timed.calls.size(), 4u);
    EXPECT_NEAR(at[1], 0.5, 1e-6);
    EXPECT_NEAR(at[2], 1.0, 1e-6);
    EXPECT_EQ(timed.calls[3].first, "done");
}

TEST(StepRoutines, ARoutineCalledByNameStarts) {
    test::TestEngine t;
    auto& timed = t.object("T").addBehaviour<Timed>();
    timed.invoke("walk", 0.25f);
    // Long enough for the call at 0.25 s and its first step, but short of the second step near
    // 0.75 s.
    t.seconds(0.3);
    ASSERT_EQ(timed.calls.size(), 1u);
    EXPECT_EQ(timed.calls[0].first, "step");
    // Brings the clock to 1.8 s, just past the routine's end at about 0.25 + 3 * 0.5 = 1.75 s.
    t.seconds(1.5);
    EXPECT_EQ(timed.calls.back().first, "done");
}

TEST(Lifetimes, RoutinesEndWithDisableDeactivateAndRemoval_DelayedCallsOnlyWithRemoval) {
    enum class End { Disable, Deactivate, Remove, Destroy };
    struct Case {
        End how;
        // Whether the call to A, due after 1 s, still arrives; the routine is expected to end in
        // all four cases.
        bool invokeSurvives;
    };
    for (Case c : {Case{End::Disable, true}, Case{End::Deactivate, true}, Case{End::Remove, false},
                   Case{End::Destroy, false}}) {
        test::TestEngine t;
        auto& o = t.object("T");
        auto& timed = o.addBehaviour<Timed>();
        t.frames(1);
        // Records one "step" immediately, which is why the count taken after the switch is already
        // 1.
        timed.startRoutine(timed.walk());
        timed.invoke("A", 1.0f);
        switch (c.how) {
            case End::Disable:
                timed.setEnabled(false);
                break;
            case End::Deactivate:
                o.setActive(false);
                break;
            case End::Remove:
                o.removeBehaviour(timed);
                break;
            case End::Destroy:
                t->world().destroy(o);
                break;
        }
        // Reading timed is still valid after a removal or destroy, since the behaviour lives until
        // the end of the frame and no frame has run since.
        const auto before = timed.calls.size();
        if (c.how == End::Remove || c.how == End::Destroy) {
            t.seconds(2.0);  // the behaviour is gone; nothing may touch it
            // With timed gone, the scheduler's own counts are what can show that neither the
            // routine nor the delayed call was left behind.
            EXPECT_EQ(t->scheduler().liveRoutines(), 0u);
            EXPECT_EQ(t->scheduler().pendingInvokes(), 0u);
            continue;
        }
        t.seconds(2.0);
        // A surviving routine would add two more steps and "done" within these 2 s, so growth of
        // exactly one means that only A ran.
        ASSERT_EQ(timed.calls.size(), before + (c.invokeSurvives ? 1 : 0))
            << static_cast<int>(c.how);
        if (c.invokeSurvives) {
            EXPECT_EQ(timed.calls.back().first, "A");
        }
    }
}

// Counts through a pointer to the test's own variable, so the total can be read after the
// behaviour has been destroyed.
class SelfRemover : public engine::Behaviour {
    SK_BEHAVIOUR(SelfRemover)
public:
    explicit SelfRemover(int* updates) : updates_(updates) {}
    void onUpdate() override {
        ++*updates_;
        object().removeBehaviour(*this);
        ++*updates_;  // the object and the behaviour live until the end of the frame
    }

private:
    int* updates_;
};

TEST(Frame, BehaviourRemovingItselfMidFrameIsSafe) {
    test::TestEngine t;
    auto& o = t.object("X");
    int updates = 0;
    o.addBehaviour<SelfRemover>(&updates);
    t.frames(4);
    // One update adds 2, once before and once after the removal; a second update in the remaining
    // frames would have made it 4.
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(o.behaviours().empty());
}

}  // namespace
