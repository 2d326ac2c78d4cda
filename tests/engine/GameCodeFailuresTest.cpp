// Game code that throws, wherever the engine called it: one line names the behaviour, its object
// and the callback, the behaviour is switched off, and the rest of the game plays on.

#include "engine/GameCodeFailures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/BehaviourRef.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scheduler.h"
#include "engine/StateDump.h"
#include "engine/tween/Tweens.h"
#include "support/TestEngine.h"

namespace {

// Drives one behaviour class through a table of faults and checks what the engine records for
// each. A row picks where Faulty throws and gives the middle of the expected line; the loop builds
// a fresh engine for it, supplies a press or message if the fault needs one, and plays two
// seconds. The failure list, the log and the state dump must then hold that same line once, while
// a second Faulty with no fault keeps updating. A separate test covers main-thread tasks, which
// belong to no behaviour.
enum class Fault {
    none,
    start,
    update,
    firstStep,
    laterStep,
    delayedCall,
    notAnException,
    press,
    contact,
    message,
    callback
};

class Faulty : public engine::Behaviour {
    SK_BEHAVIOUR(Faulty)
public:
    Fault fault = Fault::none;
    int updates = 0;
    int steps = 0;

    void onStart() override {
        if (fault == Fault::start) throw std::runtime_error("no plate on the rack");
        // Both routine faults begin here, yet the expected line blames the step routine, not
        // onStart.
        if (fault == Fault::firstStep || fault == Fault::laterStep) startRoutine(routine());
        if (fault == Fault::delayedCall) invoke(&Faulty::Later, 0.1f);
        if (fault == Fault::callback) {
            engine().tweens().fill(
                object(), {.time = 0.2f, .onComplete = engine::callbackTo(*this, &Faulty::Later)});
        }
    }
    void onUpdate() override {
        ++updates;
        if (fault == Fault::update) throw std::out_of_range("vector::at");
        // An int has no what() to quote, so the report needs a fixed text. Waiting for the second
        // update lets one clean onUpdate pass first.
        if (fault == Fault::notAnException && updates == 2) throw 42;
    }
    engine::Routine routine() {
        for (;;) {
            ++steps;
            // With laterStep, steps 1 and 2 run and wait 0.1 s each, so the throw comes on a
            // resume, about 0.2 s after the start; firstStep throws before any wait.
            if (fault == Fault::firstStep || steps == 3) throw std::runtime_error("the pipe leaks");
            co_await engine::wait(0.1f);
        }
    }
    void onPress() override {
        if (fault == Fault::press) throw std::runtime_error("the sponge slipped");
    }
    void onContactBegin(engine::Object&) override {
        if (fault == Fault::contact) throw std::runtime_error("the plate cracked");
    }
    void Later() { throw std::logic_error("tap already open"); }
    // Lists Later under its name, which the message case uses to call it as a string.
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable t{SK_METHOD(Faulty, Later)};
        return t;
    }
};

TEST(GameCodeFailures, AThrowAnywhereTheEngineCallsIsLoggedOnceAndSwitchesOnlyThatBehaviourOff) {
    const struct {
        Fault fault;
        const char* line;
    } cases[] = {
        {Fault::start, "Faulty on \"Pipe\", in onStart: no plate on the rack"},
        {Fault::update, "Faulty on \"Pipe\", in onUpdate: vector::at"},
        {Fault::firstStep, "Faulty on \"Pipe\", in a step routine: the pipe leaks"},
        {Fault::laterStep, "Faulty on \"Pipe\", in a step routine: the pipe leaks"},
        {Fault::delayedCall, "Faulty on \"Pipe\", in Later (called by name): tap already open"},
        {Fault::message, "Faulty on \"Pipe\", in Later (called by name): tap already open"},
        {Fault::callback, "Faulty on \"Pipe\", in a callback: tap already open"},
        {Fault::press, "Faulty on \"Pipe\", in onPress: the sponge slipped"},
        {Fault::contact, "Faulty on \"Pipe\", in onContactBegin: the plate cracked"},
        {Fault::notAnException,
         "Faulty on \"Pipe\", in onUpdate: an exception that is not a std::exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        test::TestEngine t;
        auto& faulty = t.object("Pipe").addBehaviour<Faulty>();
        // Setting the fault after adding the behaviour is early enough, because onStart runs in a
        // later frame.
        faulty.fault = c.fault;
        auto& healthy = t.object("Tap", {3, 0, 0}).addBehaviour<Faulty>();
        // A trigger box that the pipe overlaps from the first physics step on.
        t.object("Drop", {0.5f, 0, 0}).collider->trigger = true;
        if (c.fault == Fault::press) {
            // Plays a frame first, so that Pipe has started before the press arrives.
            t.frames(1);
            t.down(0, 0);
            t.frames(1);
            t.up(0, 0);
        }
        if (c.fault == Fault::message) {
            t.frames(1);
            t->sendMessage("Pipe", "Later", std::nullopt, "a test");
        }
        // Outlasts the 0.1 s call, the 0.2 s tween and the third routine step, and leaves many
        // frames in which a behaviour still switched on would throw again.
        t.seconds(2.0);
        const std::string line =
            "game code failed: " + std::string(c.line) + "; it is switched off";
        EXPECT_EQ(t->failures().count(), 1u);
        // Must be an ASSERT, since the next line reads element 0.
        ASSERT_EQ(t->failures().lines().size(), 1u);
        EXPECT_EQ(t->failures().lines()[0], line);
        EXPECT_EQ(std::count(t->log().lines().begin(), t->log().lines().end(), line), 1);
        EXPECT_FALSE(faulty.enabled());
        EXPECT_EQ(t->scheduler().liveRoutines(), 0u);
        EXPECT_EQ(t->scheduler().pendingInvokes(), 0u);
        // Compared with the engine's own count because the press and message rows play extra
        // frames.
        EXPECT_EQ(healthy.updates, t->time().frameCount()) << "the rest of the game plays on";
        EXPECT_EQ(engine::dumpState(*t)["failures"], nlohmann::ordered_json::array({line}));
    }
}

TEST(GameCodeFailures, AFailedTaskIsDroppedAndTheOthersRun) {
    test::TestEngine t;
    int ran = 0;
    t->mainThread().post([] { throw std::runtime_error("the ad network went away"); });
    // Posted after the throwing task, so it runs only if the queue carries on past the failure
    // within the same frame.
    t->mainThread().post([&] { ++ran; });
    t.frames(1);
    EXPECT_EQ(ran, 1);
    // Comparing the whole list also rules out a second entry.
    EXPECT_EQ(t->failures().lines(),
              std::vector<std::string>{
                  "game code failed: a main-thread task: the ad network went away; it is dropped"});
}

}  // namespace
