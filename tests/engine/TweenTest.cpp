// Tweens on scene objects: timing by time, speed and delay, loops and their turning points,
// spaces and axes, pause, resume and stop, completions (including ones that start or stop
// tweens), destroyed objects, shakes and fills.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"
#include "support/TestEngine.h"

namespace {

using engine::Axes;
using engine::Ease;
using engine::Loop;
using engine::Space;
using engine::Vec3;

constexpr float kDt = test::TestEngine::kDt;
constexpr double kPi = std::numbers::pi;

class Probe : public engine::Behaviour {
    SK_BEHAVIOUR(Probe)
public:
    int done = 0;
    void Done() { ++done; }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable t{engine::method("Done", &Probe::Done)};
        return t;
    }
};

// Behaviours whose completions start, stop or destroy things from inside the tween step.
class Relay : public engine::Behaviour {
    SK_BEHAVIOUR(Relay)
public:
    int hops = 0;
    int fanOut = 1;                    // tweens started by each hop
    engine::Object* victim = nullptr;  // destroyed by Destroy
    void Hop() {
        ++hops;
        const Vec3 p = object().localPosition();
        for (int i = 0; i < fanOut; ++i)
            engine().tweens().move(object(), {.to = {p.x + 1.0f, p.y, p.z},
                                              .time = 0.5f,
                                              .space = Space::Local,
                                              .axes = Axes::X,
                                              .onComplete = i == 0 && hops < 3 ? "Hop" : ""});
    }
    void StopAll() { engine().tweens().stop(object()); }
    void Destroy() {
        if (victim != nullptr) engine().world().destroy(*victim);
    }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable t{engine::method("Hop", &Relay::Hop),
                                           engine::method("StopAll", &Relay::StopAll),
                                           engine::method("Destroy", &Relay::Destroy)};
        return t;
    }
};

struct Tweening : ::testing::Test {
    test::TestEngine t;
    engine::Object& make(const std::string& name, Vec3 at = {}, engine::Object* parent = nullptr) {
        return t.object(name, at, false, false, parent);
    }
    engine::Tweens& tweens() { return t->tweens(); }
};

TEST_F(Tweening, MoveTakesItsTimeOrDistanceOverSpeedAndArrivesExactly) {
    struct Case {
        const char* name;
        engine::TweenArgs args;
        float dt;
        int frames;  // to arrive
        engine::Vec3 from{};
    };
    const std::vector<Case> cases = {
        {"by time", {.to = {3, 0, 0}, .time = 1.5f}, kDt, 90},
        {"by speed", {.to = {3, 0, 0}, .speed = 2.0f}, kDt, 90},  // 3 units at 2 per second
        {"speed wins", {.to = {0, -4, 0}, .time = 9.0f, .speed = 8.0f}, kDt, 30},
        {"no time", {.to = {3, 0, 0}}, kDt, 1},
        // 0.01f is a shade under 0.01, yet the 50th frame reaches 0.5 s.
        {"frame time short of its decimal", {.to = {1, 1, 0}, .time = 0.5f}, 0.01f, 50},
        // From here the whole way added to the start rounds a hair off the destination.
        {"from where a sum rounds",
         {.to = {0.1f, 0.3f, 0}, .time = 0.5f},
         kDt,
         30,
         {0.7f, -2.2f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& o = make(c.name);
        o.setPosition(c.from);
        tweens().move(o, c.args);
        t.frames(c.frames - 1, c.dt);
        EXPECT_EQ(tweens().count(o), 1);
        EXPECT_NE(o.position(), c.args.to);
        if (c.frames > 2) {
            // Linear: the distance covered so far is proportional to the time.
            const float share = (c.frames - 1) / static_cast<float>(c.frames);
            EXPECT_NEAR((o.position() - c.args.to).length(),
                        (1.0f - share) * (c.args.to - c.from).length(), 1e-4f);
        }
        t.frames(1, c.dt);
        EXPECT_EQ(o.position(), c.args.to);
        EXPECT_EQ(tweens().count(o), 0);
        t->world().destroy(o);
        t.frames(1);
    }
}

TEST_F(Tweening, DelayWaitsAndReadsTheStartValueWhenItBegins) {
    auto& o = make("Late", {0, 0, 0});
    tweens().move(o, {.to = {1, 0, 0}, .time = 0.5f, .delay = 0.5f});
    t.frames(10);
    o.setPosition({2, 0, 0});  // the game moves it during the delay
    t.frames(19);
    EXPECT_EQ(o.position().x, 2.0f);
    EXPECT_EQ(tweens().count(o), 1);
    t.frames(16);  // 0.25 s into the run, from 2 towards 1
    EXPECT_NEAR(o.position().x, 1.5f, 1e-4f);
    t.frames(15);
    EXPECT_EQ(o.position().x, 1.0f);
    EXPECT_EQ(tweens().count(o), 0);
}

// The hint arrow's bob: y to y - 0.2 and back, 0.5 s a leg, easeOutSine, endlessly.
TEST_F(Tweening, PingPongTurnsExactlyEveryLegAndEasesBothWays) {
    auto& arrow = make("Arrow", {1, 2, 0});
    tweens().move(arrow, {.to = {1, 1.8f, 0},
                          .time = 0.5f,
                          .ease = Ease::EaseOutSine,
                          .loop = Loop::PingPong,
                          .space = Space::World});
    const float quarter = 0.2f * static_cast<float>(std::sin(kPi / 4));  // half a leg, eased
    for (int leg = 0; leg < 12; ++leg) {
        SCOPED_TRACE("leg " + std::to_string(leg));
        const bool down = leg % 2 == 0;
        t.frames(15);
        EXPECT_NEAR(arrow.position().y, down ? 2.0f - quarter : 1.8f + quarter, 1e-5f);
        t.frames(15);
        EXPECT_NEAR(arrow.position().y, down ? 1.8f : 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(arrow.position().x, 1.0f);
    }
    EXPECT_EQ(tweens().count(arrow), 1);
}

TEST_F(Tweening, LoopsCarryTheOvershootIntoTheNextLegWithAnAwkwardFrameTime) {
    // Linear 0 -> 1 over 0.5 s in frames of 0.07 s: frame 8 is 0.06 s past the first turn,
    // frame 15 is 0.05 s past the second.
    struct Case {
        Loop loop;
        int frames;
        float x;
    };
    const std::vector<Case> cases = {
        {Loop::PingPong, 8, 1.0f - 0.12f},
        {Loop::PingPong, 15, 0.1f},
        {Loop::Loop, 8, 0.12f},
        {Loop::Loop, 15, 0.1f},
    };
    for (const auto& c : cases) {
        auto& o = make("Looper");
        tweens().move(o, {.to = {1, 0, 0}, .time = 0.5f, .loop = c.loop});
        t.frames(c.frames, 0.07f);
        EXPECT_NEAR(o.position().x, c.x, 1e-5f)
            << (c.loop == Loop::Loop ? "loop" : "ping-pong") << " after " << c.frames;
        t->world().destroy(o);
        t.frames(1);
    }
}

TEST_F(Tweening, CountedLoopsEndOnTheirLastLegAndCompleteOnce) {
    struct Case {
        Loop loop;
        int loopCount;
        int framesToEnd;  // of 0.07 s, legs of 0.5 s
        float endX;
    };
    const std::vector<Case> cases = {
        {Loop::None, 5, 8, 1.0f},       // a count without a loop is ignored
        {Loop::Loop, 2, 15, 1.0f},      // two runs: 1.0 s
        {Loop::PingPong, 2, 15, 0.0f},  // there and back
        {Loop::PingPong, 3, 22, 1.0f},  // there, back and there: 1.5 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loopCount) + " legs ending at frame " +
                     std::to_string(c.framesToEnd));
        auto& o = make("Counted");
        auto& probe = o.addBehaviour<Probe>();
        tweens().move(o, {.to = {1, 0, 0},
                          .time = 0.5f,
                          .loop = c.loop,
                          .loopCount = c.loopCount,
                          .onComplete = "Done"});
        t.frames(c.framesToEnd - 1, 0.07f);
        EXPECT_EQ(tweens().count(o), 1);
        EXPECT_EQ(probe.done, 0);
        t.frames(1, 0.07f);
        EXPECT_EQ(o.position().x, c.endX);
        EXPECT_EQ(tweens().count(o), 0);
        t.frames(5, 0.07f);
        EXPECT_EQ(probe.done, 1);
        t->world().destroy(o);
        t.frames(1);
    }
}

TEST_F(Tweening, WorldAndLocalSpaceUnderAMovedScaledParent) {
    struct Case {
        Space space;
        Vec3 local;
        Vec3 world;
    };
    // Parent at (1, 1) scaled by 2: local (1, 0) is world (3, 1); local (3, 1) is world (7, 3).
    const std::vector<Case> cases = {
        {Space::World, {1, 0, 0}, {3, 1, 0}},
        {Space::Local, {3, 1, 0}, {7, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space == Space::World ? "world" : "local");
        auto& parent = make("Parent", {1, 1, 0});
        parent.setLocalScale({2, 2, 1});
        auto& child = make("Child", {1, 1, 0}, &parent);
        tweens().move(child, {.to = {3, 1, 0}, .time = 0.5f, .space = c.space});
        t.frames(30);
        EXPECT_NEAR((child.localPosition() - c.local).length(), 0.0f, 1e-5f);
        EXPECT_NEAR((child.position() - c.world).length(), 0.0f, 1e-5f);
        t->world().destroy(parent);
        t.frames(1);
    }
}

TEST_F(Tweening, RotationInterpolatesTheAnglesNumerically) {
    auto& wheel = make("Wheel");
    tweens().rotate(wheel, {.to = {0, 0, 1080}, .time = 3.0f, .space = Space::Local});
    float last = 0.0f;
    int halfTurns = 0;
    for (int frame = 1; frame <= 180; ++frame) {
        t.frames(1);
        const float z = wheel.localRotation().z;
        ASSERT_GT(z, last) << "frame " << frame;  // never wraps back
        if (std::floor(z / 180.0f) > std::floor(last / 180.0f)) ++halfTurns;
        last = z;
        if (frame == 30) {
            EXPECT_NEAR(z, 180.0f, 1e-3f);
        }
    }
    EXPECT_EQ(wheel.localRotation().z, 1080.0f);
    EXPECT_EQ(halfTurns, 6);
}

TEST_F(Tweening, AxesLimitWhatATweenWritesSoOthersStayFree) {
    // The arrow's breath: width 1 -> 0.98 at 0.1 per second is 0.2 s a leg.
    auto& arrow = make("Arrow");
    tweens().scale(arrow, {.to = {0.98f, 5, 5},
                           .speed = 0.1f,
                           .ease = Ease::Linear,
                           .loop = Loop::PingPong,
                           .axes = Axes::X});
    t.frames(6);
    arrow.setLocalScale({arrow.localScale().x, 2, 1});  // the game owns the height
    t.frames(6);
    EXPECT_NEAR(arrow.localScale().x, 0.98f, 1e-5f);
    EXPECT_EQ(arrow.localScale().y, 2.0f);
    EXPECT_EQ(arrow.localScale().z, 1.0f);
    t.frames(12);
    EXPECT_NEAR(arrow.localScale().x, 1.0f, 1e-5f);

    // An x-only and a y-only move on one object both take effect.
    auto& item = make("Item");
    tweens().move(item, {.to = {2, 9, 9}, .time = 0.5f, .axes = Axes::X});
    tweens().move(item, {.to = {9, -1, 9}, .time = 0.25f, .axes = Axes::Y});
    t.frames(30);
    EXPECT_EQ(item.position(), (Vec3{2, -1, 0}));
}

TEST_F(Tweening, ASecondTweenOfTheSameKindRunsBesideTheFirstAndWritesLast) {
    auto& o = make("Twice");
    tweens().move(o, {.to = {4, 0, 0}, .time = 1.0f});
    tweens().move(o, {.to = {-4, 0, 0}, .time = 1.0f});
    EXPECT_EQ(tweens().count(o), 2);
    t.frames(30);
    EXPECT_NEAR(o.position().x, -2.0f, 1e-4f);
}

TEST_F(Tweening, PauseResumeAndStopActOnEveryTweenOfTheObjectOnly) {
    auto& o = make("Held");
    auto& other = make("Other");
    auto& probe = o.addBehaviour<Probe>();
    tweens().move(o, {.to = {1, 0, 0}, .time = 1.0f, .onComplete = "Done"});
    tweens().rotate(o, {.to = {0, 0, 90}, .time = 1.0f, .delay = 0.5f});
    tweens().move(other, {.to = {1, 0, 0}, .time = 1.0f});
    t.frames(15);
    tweens().pause(o);
    t.frames(60);
    EXPECT_NEAR(o.position().x, 0.25f, 1e-5f);
    EXPECT_EQ(tweens().count(o), 2);  // paused ones still count
    EXPECT_EQ(other.position().x, 1.0f);
    tweens().resume(o);
    t.frames(15);
    EXPECT_NEAR(o.position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(o.rotation().z, 0.0f, 1e-4f);  // its delay was held too: it begins now
    t.frames(15);
    EXPECT_NEAR(o.rotation().z, 22.5f, 1e-3f);
    tweens().stop(o);
    EXPECT_EQ(tweens().count(o), 0);
    t.frames(60);
    EXPECT_NEAR(o.position().x, 0.75f, 1e-5f);  // left where it was
    EXPECT_EQ(probe.done, 0);                   // and nothing completed
}

TEST_F(Tweening, StopByIdEndsThatTweenOnlyAndAnOldIdStopsNothing) {
    auto& o = make("Busy");
    auto& probe = o.addBehaviour<Probe>();
    const engine::TweenId slide = tweens().move(o, {.to = {1, 0, 0}, .time = 1.0f});
    const engine::TweenId spin =
        tweens().rotate(o, {.to = {0, 0, 90}, .time = 1.0f, .onComplete = "Done"});
    const engine::TweenId quick = tweens().scale(o, {.to = {2, 2, 2}, .time = 0.1f});
    EXPECT_TRUE(slide.valid() && spin.valid() && quick.valid());
    EXPECT_FALSE(slide == spin || spin == quick);
    t.frames(30);
    EXPECT_FALSE(tweens().isRunning(quick)) << "it has arrived";
    tweens().stop(slide);
    EXPECT_FALSE(tweens().isRunning(slide));
    EXPECT_TRUE(tweens().isRunning(spin));
    tweens().stop(slide);   // again
    tweens().stop(quick);   // already arrived
    tweens().stop({});      // no tween
    tweens().stop({9999});  // never started
    t.frames(30);
    EXPECT_NEAR(o.position().x, 0.5f, 1e-5f);  // left where it was
    EXPECT_NEAR(o.rotation().z, 90.0f, 1e-3f);
    EXPECT_EQ(probe.done, 1);

    // The id of a gone object's tween names nothing once a newcomer takes its slot.
    auto& gone = make("Gone");
    const engine::TweenId old = tweens().move(gone, {.to = {1, 0, 0}, .time = 1.0f});
    const std::uint32_t slot = gone.id().index;
    t->world().destroy(gone);
    t.frames(1);
    auto& newcomer = make("Newcomer");
    ASSERT_EQ(newcomer.id().index, slot);
    const engine::TweenId fresh = tweens().move(newcomer, {.to = {1, 0, 0}, .time = 1.0f});
    tweens().stop(old);
    EXPECT_TRUE(tweens().isRunning(fresh));
    EXPECT_EQ(tweens().count(newcomer), 1);
}

// Calls keyed by object find its tweens through the object's slot, which a later object reuses.
TEST_F(Tweening, AnObjectInAReusedSlotHasOnlyItsOwnTweens) {
    auto& gone = make("Gone");
    tweens().move(gone, {.to = {1, 0, 0}, .time = 1.0f});
    tweens().scale(gone, {.to = {2, 2, 2}, .time = 1.0f});
    const engine::ObjectId old = gone.id();
    t->world().destroy(gone);
    t.frames(1);
    auto& newcomer = make("Newcomer");
    ASSERT_EQ(newcomer.id().index, old.index);  // the freed slot
    EXPECT_EQ(tweens().count(newcomer), 0);
    tweens().move(newcomer, {.to = {1, 0, 0}, .time = 1.0f});
    EXPECT_EQ(tweens().count(newcomer), 1);
    tweens().pause(newcomer);
    t.frames(30);
    EXPECT_EQ(newcomer.position().x, 0.0f);
    tweens().resume(newcomer);
    t.frames(30);
    EXPECT_NEAR(newcomer.position().x, 0.5f, 1e-5f);
    tweens().stop(newcomer);
    EXPECT_EQ(tweens().count(newcomer), 0);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(Tweening, CompletionCallsTheMethodOnEveryBehaviourOfTheTargetThatHasIt) {
    auto& mover = make("Mover");
    auto& own = mover.addBehaviour<Probe>();
    auto& target = make("Target");
    auto& first = target.addBehaviour<Probe>();
    target.addBehaviour<Relay>();  // has no Done
    auto& second = target.addBehaviour<Probe>();
    tweens().move(
        mover, {.to = {1, 0, 0}, .time = 0.5f, .onComplete = "Done", .onCompleteTarget = &target});
    tweens().scale(mover, {.to = {2, 2, 2}, .time = 0.25f, .onComplete = "Done"});
    t.frames(15);
    EXPECT_EQ(own.done, 1);  // no target given: the tweened object
    EXPECT_EQ(first.done, 0);
    t.frames(15);
    EXPECT_EQ(first.done, 1);
    EXPECT_EQ(second.done, 1);
    t.frames(30);
    EXPECT_EQ(first.done + second.done + own.done, 3);
}

TEST_F(Tweening, ACompletionMayStartTweensWhichMoveFromTheNextFrame) {
    auto& o = make("Hopper");
    auto& relay = o.addBehaviour<Relay>();
    relay.fanOut = 40;  // enough new tweens to move the manager's storage mid-step
    tweens().move(o, {.to = {1, 0, 0}, .time = 0.5f, .space = Space::Local, .onComplete = "Hop"});
    t.frames(30);
    EXPECT_EQ(relay.hops, 1);
    EXPECT_EQ(o.position().x, 1.0f);  // the new tweens have not moved yet
    EXPECT_EQ(tweens().count(o), 40);
    t.frames(1);
    EXPECT_NEAR(o.position().x, 1.0f + 1.0f / 30.0f, 1e-5f);
    t.frames(29 + 30);
    EXPECT_EQ(relay.hops, 3);
    EXPECT_EQ(o.position().x, 3.0f);
    t.frames(30);
    EXPECT_EQ(relay.hops, 3);
    EXPECT_EQ(o.position().x, 4.0f);
    EXPECT_EQ(tweens().count(o), 0);
}

TEST_F(Tweening, ACompletionMayStopOrDestroyWhatOtherTweensInTheSameStepDrive) {
    auto& o = make("Stopper");
    auto& relay = o.addBehaviour<Relay>();
    auto& probe = o.addBehaviour<Probe>();
    engine::Object* bystanders[] = {&make("Bystander"), &make("Bystander")};
    tweens().move(o, {.to = {1, 0, 0}, .time = 0.5f, .onComplete = "StopAll"});
    tweens().rotate(o, {.to = {0, 0, 90}, .time = 1.0f, .onComplete = "Done"});
    for (auto* b : bystanders) tweens().move(*b, {.to = {1, 0, 0}, .time = 1.0f});
    t.frames(30);
    EXPECT_EQ(tweens().count(o), 0);
    // The move finished first in frame 30, so the rotation kept its value of frame 29.
    EXPECT_NEAR(o.rotation().z, 90.0f * 29 / 60, 1e-3f);
    t.frames(1);
    for (auto* b : bystanders)  // other objects' tweens went on, one step a frame
        EXPECT_NEAR(b->position().x, 31.0f / 60, 1e-5f);
    t.frames(60);
    EXPECT_EQ(probe.done, 0);

    // A tween later in the step whose object an earlier completion destroyed ends silently.
    auto& witness = make("Witness");
    auto& seen = witness.addBehaviour<Probe>();
    auto& victim = make("Victim");
    relay.victim = &victim;
    tweens().move(o, {.to = {2, 0, 0}, .time = 0.5f, .onComplete = "Destroy"});
    tweens().move(
        victim,
        {.to = {1, 0, 0}, .time = 0.5f, .onComplete = "Done", .onCompleteTarget = &witness});
    t.frames(30);
    EXPECT_EQ(tweens().size(), 0u);
    EXPECT_EQ(seen.done, 0);
}

TEST_F(Tweening, ADestroyedObjectOrTargetEndsItsTweensSilently) {
    auto& witness = make("Witness");
    auto& seen = witness.addBehaviour<Probe>();
    auto& doomed = make("Doomed");
    tweens().move(
        doomed,
        {.to = {1, 0, 0}, .time = 0.5f, .onComplete = "Done", .onCompleteTarget = &witness});
    t.frames(10);
    t->world().destroy(doomed);
    tweens().move(doomed, {.to = {1, 0, 0}, .time = 0.1f});  // too late: it is going away
    t.frames(60);
    EXPECT_EQ(tweens().size(), 0u);
    EXPECT_EQ(seen.done, 0);

    auto& mover = make("Mover");
    auto& gone = make("Gone");
    gone.addBehaviour<Probe>();
    tweens().move(mover,
                  {.to = {1, 0, 0}, .time = 0.5f, .onComplete = "Done", .onCompleteTarget = &gone});
    t.frames(10);
    t->world().destroy(gone);
    t.frames(30);
    EXPECT_EQ(mover.position().x, 1.0f);  // it still arrives; the call has no receiver
    EXPECT_EQ(tweens().count(mover), 0);
    EXPECT_TRUE(t->log().lines().empty());  // a target that went away is no typo
}

TEST_F(Tweening, ACompletionThatNoBehaviourTakesIsLoggedOnce) {
    auto& o = make("Plate");
    o.addBehaviour<Relay>();  // has no Done
    tweens().move(o, {.to = {1, 0, 0}, .time = 0.25f, .onComplete = "Done"});
    t.frames(30);
    EXPECT_THAT(t->log().lines(),
                testing::ElementsAre(R"(no receiver for "Done" on "Plate" (tween completion))"));
}

TEST_F(Tweening, ShakeTremblesWithinItsAmountAndComesToRestWhereItStarted) {
    struct Case {
        engine::ShakeOf of;
        Vec3 amount;
    };
    const std::vector<Case> cases = {
        {engine::ShakeOf::Position, {0.1f, 0.05f, 0.0f}},
        {engine::ShakeOf::Rotation, {0.0f, 0.0f, 15.0f}},
    };
    for (const auto& c : cases) {
        const bool position = c.of == engine::ShakeOf::Position;
        SCOPED_TRACE(position ? "position" : "rotation");
        std::vector<Vec3> runs[2];
        for (auto& run : runs) {
            auto& o = make("Shaky", {1, 2, 3});
            o.setLocalRotation({10, 20, 30});
            const Vec3 rest = position ? o.localPosition() : o.localRotation();
            auto& probe = o.addBehaviour<Probe>();
            tweens().shake(o, {.amount = c.amount, .time = 0.5f, .of = c.of, .onComplete = "Done"});
            Vec3 widest;
            for (int frame = 0; frame < 30; ++frame) {
                t.frames(1);
                const Vec3 off = (position ? o.localPosition() : o.localRotation()) - rest;
                run.push_back(off);
                widest = {std::max(widest.x, std::abs(off.x)), std::max(widest.y, std::abs(off.y)),
                          std::max(widest.z, std::abs(off.z))};
            }
            // It moved on every shaken axis, never past the amount, and no other axis.
            for (float Vec3::*axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
                if (c.amount.*axis == 0.0f) {
                    EXPECT_EQ(widest.*axis, 0.0f);
                } else {
                    EXPECT_GT(widest.*axis, 0.3f * c.amount.*axis);
                    EXPECT_LE(widest.*axis, c.amount.*axis);
                }
            }
            EXPECT_EQ(position ? o.localPosition() : o.localRotation(), rest);
            EXPECT_EQ(probe.done, 1);
            t->world().destroy(o);
            t.frames(1);
        }
        EXPECT_EQ(runs[0], runs[1]);  // the same every time
    }
}

// Calm motion: the same arrival in the same time, without the overshoot; a shake a third as
// wide. Only tweens started after the switch change.
TEST_F(Tweening, CalmMotionArrivesOnTimeWithoutOvershootAndShakesAThird) {
    auto& before = make("Before");
    tweens().move(before, {.to = {1, 0, 0}, .time = 1.0f, .ease = Ease::EaseOutElastic});
    t->setCalmMotion(true);
    auto& calm = make("Calm");
    tweens().move(calm, {.to = {1, 0, 0}, .time = 1.0f, .ease = Ease::EaseOutElastic});
    auto& shaky = make("Shaky");
    tweens().shake(shaky, {.amount = {0.3f, 0.0f, 0.0f}, .time = 1.0f});
    float farthest = 0.0f, farthestBefore = 0.0f, widest = 0.0f;
    for (int frame = 0; frame < 59; ++frame) {
        t.frames(1);
        farthest = std::max(farthest, calm.position().x);
        farthestBefore = std::max(farthestBefore, before.position().x);
        widest = std::max(widest, std::abs(shaky.position().x));
    }
    EXPECT_LT(calm.position().x, 1.0f);
    EXPECT_LE(farthest, 1.0f);
    EXPECT_GT(farthestBefore, 1.2f);  // started before the switch: as it was
    EXPECT_LE(widest, 0.1f + 1e-6f);
    EXPECT_GT(widest, 0.05f);
    t.frames(1);
    EXPECT_EQ(calm.position().x, 1.0f);
}

TEST_F(Tweening, ALoopingShakeTremblesOnUntilItsLegsAreDoneOrItIsStopped) {
    auto& o = make("Drill", {1, 2, 0});
    auto& probe = o.addBehaviour<Probe>();
    tweens().shake(o, {.amount = {0.02f, 0.02f, 0.0f},
                       .time = 1.0f,
                       .ease = Ease::EaseInBounce,
                       .loop = Loop::PingPong,
                       .loopCount = 3,
                       .onComplete = "Done"});
    float widest = 0.0f;
    t.seconds(1.5);  // into the second leg, which fades back in
    for (int frame = 0; frame < 60; ++frame) {
        t.frames(1);
        const float off = o.localPosition().x - 1.0f;
        widest = std::max(widest, std::abs(off));
    }
    EXPECT_GT(widest, 0.01f) << "still shaking past its first run";
    EXPECT_LE(widest, 0.02f);
    EXPECT_EQ(probe.done, 0);
    t.seconds(0.6);
    EXPECT_EQ(probe.done, 1) << "three legs of a second each";
    EXPECT_EQ(o.localPosition(), (Vec3{1, 2, 0}));

    // An endless one goes on until it is stopped, and stays where the stop found it.
    tweens().shake(o, {.amount = {0.02f, 0.02f, 0.0f}, .time = 1.0f, .loop = Loop::PingPong});
    t.seconds(2.5);
    EXPECT_EQ(tweens().count(o), 1);
    tweens().stop(o);
    const Vec3 held = o.localPosition();
    t.frames(5);
    EXPECT_EQ(o.localPosition(), held);
}

TEST_F(Tweening, FillAnimatesTheImageAndCallsBackOnArrival) {
    auto& bar = make("Bar");
    bar.image = engine::UiImage{.fill = 0.0f};
    int called = 0;
    tweens().fill(bar, {.to = 1.0f, .time = 4.0f, .onComplete = [&] { ++called; }});
    t.seconds(2.0);
    EXPECT_NEAR(bar.image->fill, 0.5f, 1e-4f);
    EXPECT_EQ(called, 0);
    t.seconds(2.0);
    EXPECT_EQ(bar.image->fill, 1.0f);
    EXPECT_EQ(called, 1);
    t.seconds(1.0);
    EXPECT_EQ(called, 1);

    // Without an image there is nothing to draw, but the game still hears of the end.
    auto& bare = make("Bare");
    tweens().fill(bare, {.to = 1.0f, .time = 0.5f, .onComplete = [&] { ++called; }});
    // A stopped fill never calls back.
    auto& stopped = make("Stopped");
    stopped.image = engine::UiImage{.fill = 0.2f};
    tweens().fill(stopped, {.to = 1.0f, .time = 0.5f, .onComplete = [&] { called += 100; }});
    t.frames(10);
    tweens().stop(stopped);
    t.seconds(1.0);
    EXPECT_EQ(called, 2);
    EXPECT_GT(stopped.image->fill, 0.2f);
    EXPECT_LT(stopped.image->fill, 1.0f);
}

TEST_F(Tweening, LoopsThatTakeNoTimeEndInsteadOfSpinning) {
    auto& o = make("Still", {1, 0, 0});
    tweens().move(o, {.to = {1, 0, 0}, .speed = 1.0f, .loop = Loop::PingPong});
    tweens().scale(o, {.to = {2, 2, 2}, .loop = Loop::Loop});
    t.frames(1);
    EXPECT_EQ(tweens().count(o), 0);
    EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
}

}  // namespace
