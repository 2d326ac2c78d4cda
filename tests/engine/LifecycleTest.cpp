// The behaviour lifecycle: what a behaviour hears when its object's flags, its parent's, its own
// flags or its place in the tree change, before and after it starts, and when a callback changes
// them on the way.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

using Journal = std::vector<std::string>;
const Journal kLifecycle{"create", "enable", "start", "update", "disable", "destroy"};

enum class Act {
    ActivateParent,
    DeactivateParent,
    ActivateChild,
    DeactivateChild,
    Enable,
    Disable,
    Remove,
    DestroyChild,
    DestroyParent,
    MoveToAwakeRoot,   // re-parent below an active root
    MoveToAsleepRoot,  // re-parent below an inactive root
};

// Parent > Child, the recorder on Child; two roots to move Child to.
struct Tree {
    Journal journal;
    test::TestEngine t;
    engine::Object& parent = t.object("Parent", {}, false, false);
    engine::Object& child = t.object("Child", {}, false, false, &parent);
    engine::Object& awakeRoot = t.object("AwakeRoot", {}, false, false);
    engine::Object& asleepRoot = t.object("AsleepRoot", {}, false, false);
    test::Recorder* recorder = nullptr;

    Tree(bool parentActive, bool childActive, bool enabled) {
        asleepRoot.setActive(false);
        parent.setActive(parentActive);
        child.setActive(childActive);
        auto r = std::make_unique<test::Recorder>(&journal, kLifecycle);
        r->setEnabled(enabled);  // as scene data sets it, before it is attached
        recorder = static_cast<test::Recorder*>(&child.addBehaviour(std::move(r)));
    }

    void act(Act a) {
        auto& w = t->world();
        switch (a) {
            case Act::ActivateParent:
                return parent.setActive(true);
            case Act::DeactivateParent:
                return parent.setActive(false);
            case Act::ActivateChild:
                return child.setActive(true);
            case Act::DeactivateChild:
                return child.setActive(false);
            case Act::Enable:
                return recorder->setEnabled(true);
            case Act::Disable:
                return recorder->setEnabled(false);
            case Act::Remove:
                return child.removeBehaviour(*recorder);
            case Act::DestroyChild:
                return w.destroy(child);
            case Act::DestroyParent:
                return w.destroy(parent);
            case Act::MoveToAwakeRoot:
                return w.setParent(child, &awakeRoot);
            case Act::MoveToAsleepRoot:
                return w.setParent(child, &asleepRoot);
        }
    }
};

// One change, or a few in a row, and the frame after them. `started`: the changes come after the
// first frame (the recorder has started if it could); otherwise before it. The journal starts
// after the recorder was added (and after the first frame when `started`).
TEST(Lifecycle, EveryTransitionFromEveryFlagState) {
    using enum Act;
    struct Case {
        bool parentActive, childActive, enabled, started;
        std::vector<Act> acts;
        Journal expected;
    };
    const Case cases[] = {
        // Waking through the parent: only a child that is active itself, and an enabled
        // behaviour, wake; a sleeping behaviour starts in the frame after it wakes.
        {false, true, true, false, {ActivateParent}, {"enable", "start", "update"}},
        {false, false, true, false, {ActivateParent}, {}},
        {false, true, false, false, {ActivateParent}, {}},
        {false, false, true, false, {ActivateParent, ActivateChild}, {"enable", "start", "update"}},
        {false, false, true, false, {ActivateChild, ActivateParent}, {"enable", "start", "update"}},
        {false, true, true, true, {ActivateParent}, {"enable", "start", "update"}},
        // Its own flags.
        {true, false, true, false, {ActivateChild}, {"enable", "start", "update"}},
        {true, true, false, false, {Enable}, {"enable", "start", "update"}},
        {false, true, false, false, {Enable}, {}},
        {true, false, false, true, {Enable}, {}},
        {true, true, false, true, {Enable, ActivateParent}, {"enable", "start", "update"}},
        // Going to sleep, and waking again after the start: no second start.
        {true, true, true, false, {DeactivateParent}, {"disable"}},
        {true, true, true, false, {DeactivateChild, DeactivateParent, ActivateChild}, {"disable"}},
        {true, true, true, true, {DeactivateParent}, {"disable"}},
        {true,
         true,
         true,
         true,
         {DeactivateParent, ActivateParent},
         {"disable", "enable", "update"}},
        {true, true, true, true, {Disable, Enable}, {"disable", "enable", "update"}},
        {true, true, true, true, {DeactivateChild, Disable, ActivateChild}, {"disable"}},
        {true, false, true, true, {DeactivateParent, ActivateParent}, {}},
        // Removal and destruction: onDisable only for an awake behaviour, onDestroy always, then
        // nothing, whatever wakes afterwards.
        {true, true, true, false, {Remove}, {"disable", "destroy"}},
        {false, true, true, false, {Remove, ActivateParent}, {"destroy"}},
        {true, true, false, true, {Remove, Enable}, {"destroy"}},
        {true, true, true, true, {Remove}, {"disable", "destroy"}},
        {true, true, true, true, {DestroyChild}, {"disable", "destroy"}},
        {true, true, true, true, {DestroyParent}, {"disable", "destroy"}},
        {true, false, true, true, {DestroyParent, ActivateChild}, {"destroy"}},
        {false, true, true, false, {DestroyParent, ActivateParent}, {"destroy"}},
        // Re-parenting wakes or sleeps as the new parent says.
        {false, true, true, false, {MoveToAwakeRoot}, {"enable", "start", "update"}},
        {false, false, true, false, {MoveToAwakeRoot}, {}},
        {true, true, true, true, {MoveToAsleepRoot}, {"disable"}},
        {true, true, true, true, {MoveToAwakeRoot}, {"update"}},
        {false, true, true, true, {MoveToAsleepRoot}, {}},
    };
    for (const Case& c : cases) {
        Tree tree(c.parentActive, c.childActive, c.enabled);
        if (c.started) tree.t.frames(1);
        tree.journal.clear();
        for (Act a : c.acts) tree.act(a);
        tree.t.frames(1);
        EXPECT_EQ(tree.journal, c.expected)
            << "parent " << c.parentActive << " child " << c.childActive << " enabled " << c.enabled
            << (c.started ? " after" : " before") << " the first frame, case " << (&c - cases);
    }
}

// Every onCreate is matched by one onDestroy and every onEnable by one onDisable, also for a
// behaviour added to an object that is already going away and for objects created or moved below
// it: they go with it at the end of the frame.
TEST(Lifecycle, WhatIsAddedToAnObjectGoingAwayEndsAtOnce) {
    Journal journal;
    {
        test::TestEngine t;
        auto& doomed = t.object("Doomed", {}, false, false);
        t->world().destroy(doomed);
        doomed.addBehaviour<test::Recorder>(&journal, kLifecycle, "late");
        auto& below = t.object("Below", {}, false, false, &doomed);
        below.addBehaviour<test::Recorder>(&journal, kLifecycle, "below");
        auto& moved = t.object("Moved", {}, false, false);
        moved.addBehaviour<test::Recorder>(&journal, kLifecycle, "moved");
        t->world().setParent(moved, &doomed);
        t.frames(1);
        EXPECT_EQ(t->world().size(), 0u);
    }
    EXPECT_EQ(journal, (Journal{"late:create", "late:destroy", "below:create", "below:destroy",
                                "moved:create", "moved:enable", "moved:disable", "moved:destroy"}));
}

// Does one deed to itself, its object or the other recorder inside one of its callbacks, once.
const Journal kHeard{"create", "enable", "start", "update",  "press",
                     "begin",  "stay",   "end",   "disable", "destroy"};
enum class Hook { Start, Enable, Update, ContactBegin, Press };
enum class Deed {
    Nothing,
    DeactivateObject,
    DisableSelf,
    RemoveSelf,
    DisableOther,
    RemoveOther,
    Destroy
};

class Actor : public test::Recorder {
    SK_BEHAVIOUR(Actor)
public:
    Actor(Journal* journal, Hook hook, Deed deed)
        : Recorder(journal, kHeard, "a"), hook_(hook), deed_(deed) {}
    test::Recorder* other = nullptr;

    void onEnable() override {
        Recorder::onEnable();
        at(Hook::Enable);
    }
    void onStart() override {
        Recorder::onStart();
        at(Hook::Start);
    }
    void onUpdate() override {
        Recorder::onUpdate();
        at(Hook::Update);
    }
    void onContactBegin(engine::Object& o) override {
        Recorder::onContactBegin(o);
        at(Hook::ContactBegin);
    }
    void onPress() override {
        Recorder::onPress();
        at(Hook::Press);
    }

private:
    void at(Hook hook) {
        if (hook != hook_ || done_) return;
        done_ = true;
        switch (deed_) {
            case Deed::Nothing:
                return;
            case Deed::DeactivateObject:
                return object().setActive(false);
            case Deed::DisableSelf:
                return setEnabled(false);
            case Deed::RemoveSelf:
                return object().removeBehaviour(*this);
            case Deed::DisableOther:
                return other->setEnabled(false);
            case Deed::RemoveOther:
                return object().removeBehaviour(*other);
            case Deed::Destroy:
                return engine().world().destroy(object());
        }
    }
    Hook hook_;
    Deed deed_;
    bool done_ = false;
};

// Item carries the actor "a" and then a plain recorder "b"; it overlaps a Wall from the start and
// is pressed in the first frame. Two frames of one physics step each: starts, begin, press,
// updates; then stay, updates. With `wake`, Item is inactive while both are added and is then
// activated, so that both wake in one walk.
TEST(Lifecycle, ACallbackThatChangesFlagsOnTheWay) {
    using enum Deed;
    struct Case {
        Hook hook;
        Deed deed;
        Journal expected;
        bool wake = false;
    };
    const Journal created{"a:create", "a:enable", "b:create", "b:enable"};
    auto after = [&created](Journal rest) {
        Journal j = created;
        j.insert(j.end(), rest.begin(), rest.end());
        return j;
    };
    const Case cases[] = {
        {Hook::Start, DisableSelf,
         after({"a:start", "a:disable", "b:start", "b:begin Wall", "b:press", "b:update",
                "b:stay Wall", "b:update"})},
        {Hook::Start, RemoveSelf,
         after({"a:start", "a:disable", "a:destroy", "b:start", "b:begin Wall", "b:press",
                "b:update", "b:stay Wall", "b:update"})},
        {Hook::Start, DeactivateObject, after({"a:start", "a:disable", "b:disable"})},
        {Hook::Start, DisableOther,
         after({"a:start", "b:disable", "a:begin Wall", "a:press", "a:update", "a:stay Wall",
                "a:update"})},
        {Hook::Enable,
         DisableSelf,
         {"a:create", "a:enable", "a:disable", "b:create", "b:enable", "b:start", "b:begin Wall",
          "b:press", "b:update", "b:stay Wall", "b:update"}},
        {Hook::Enable, DeactivateObject, {"a:create", "a:enable", "a:disable", "b:create"}},
        {Hook::Enable,
         RemoveSelf,
         {"a:create", "a:enable", "a:disable", "a:destroy", "b:create", "b:enable", "b:start",
          "b:begin Wall", "b:press", "b:update", "b:stay Wall", "b:update"}},
        // Woken together: what a's onEnable changes, b finds as it is.
        {Hook::Enable, DeactivateObject, {"a:create", "b:create", "a:enable", "a:disable"}, true},
        {Hook::Enable,
         DisableOther,
         {"a:create", "b:create", "a:enable", "a:start", "a:begin Wall", "a:press", "a:update",
          "a:stay Wall", "a:update"},
         true},
        {Hook::Enable,
         RemoveOther,
         {"a:create", "b:create", "a:enable", "b:destroy", "a:start", "a:begin Wall", "a:press",
          "a:update", "a:stay Wall", "a:update"},
         true},
        {Hook::Update, DeactivateObject,
         after({"a:start", "b:start", "a:begin Wall", "b:begin Wall", "a:press", "b:press",
                "a:update", "a:disable", "b:disable"})},
        {Hook::Update, DisableOther,
         after({"a:start", "b:start", "a:begin Wall", "b:begin Wall", "a:press", "b:press",
                "a:update", "b:disable", "a:stay Wall", "a:update"})},
        {Hook::Update, RemoveSelf,
         after({"a:start", "b:start", "a:begin Wall", "b:begin Wall", "a:press", "b:press",
                "a:update", "a:disable", "a:destroy", "b:update", "b:stay Wall", "b:update"})},
        {Hook::ContactBegin, DeactivateObject,
         after({"a:start", "b:start", "a:begin Wall", "a:disable", "b:disable"})},
        {Hook::ContactBegin, RemoveOther,
         after({"a:start", "b:start", "a:begin Wall", "b:disable", "b:destroy", "a:press",
                "a:update", "a:stay Wall", "a:update"})},
        {Hook::ContactBegin, RemoveSelf,
         after({"a:start", "b:start", "a:begin Wall", "a:disable", "a:destroy", "b:begin Wall",
                "b:press", "b:update", "b:stay Wall", "b:update"})},
        {Hook::Press, DisableSelf,
         after({"a:start", "b:start", "a:begin Wall", "b:begin Wall", "a:press", "a:disable",
                "b:press", "b:update", "b:stay Wall", "b:update"})},
        {Hook::Press, Destroy,
         after({"a:start", "b:start", "a:begin Wall", "b:begin Wall", "a:press", "a:disable",
                "a:destroy", "b:disable", "b:destroy"})},
    };
    for (const Case& c : cases) {
        Journal journal;
        test::TestEngine t;
        auto& item = t.object("Item");
        t.object("Wall", {0.5f, 0, 0}, false, true);
        if (c.wake) item.setActive(false);
        auto& a = item.addBehaviour<Actor>(&journal, c.hook, c.deed);
        a.other = &item.addBehaviour<test::Recorder>(&journal, kHeard, "b");
        if (c.wake) item.setActive(true);
        t.down(-0.3f, 0);
        t.frames(2, 0.02f);
        EXPECT_EQ(journal, c.expected) << "case " << (&c - cases);
    }
}

// At its first contact, puts an actor on another object in mid-frame, so that the actor's start is
// still pending when an event reaches it: the event runs the start first, and the actor must
// still be able to hear it afterwards.
class Spawner : public engine::Behaviour {
    SK_BEHAVIOUR(Spawner)
public:
    std::function<void()> onFirstContact;
    void onContactBegin(engine::Object&) override {
        if (auto f = std::exchange(onFirstContact, nullptr)) f();
    }
};

TEST(Lifecycle, AnEventThatStartsABehaviourIsHeardOnlyIfItCanStillHearIt) {
    using enum Deed;
    enum class Event { Contact, Press, CallByName };
    struct Case {
        Event event;
        Deed inStart;
        Journal expected;
    };
    const Case cases[] = {
        {Event::Contact, Nothing, {"a:start", "a:begin Item"}},
        {Event::Contact, DisableSelf, {"a:start", "a:disable"}},
        {Event::Contact, DeactivateObject, {"a:start", "a:disable"}},
        {Event::Contact, RemoveSelf, {"a:start", "a:disable", "a:destroy"}},
        {Event::Press, Nothing, {"a:start", "a:press"}},
        {Event::Press, DisableSelf, {"a:start", "a:disable"}},
        {Event::Press, DeactivateObject, {"a:start", "a:disable"}},
        {Event::Press, RemoveSelf, {"a:start", "a:disable", "a:destroy"}},
        // A call by name reaches a started behaviour even while it sleeps, as a delayed call
        // does; only a removed one is out of reach.
        {Event::CallByName, Nothing, {"a:start", "a:Ping"}},
        {Event::CallByName, DisableSelf, {"a:start", "a:disable", "a:Ping"}},
        {Event::CallByName, DeactivateObject, {"a:start", "a:disable", "a:Ping"}},
        {Event::CallByName, RemoveSelf, {"a:start", "a:disable", "a:destroy"}},
    };
    for (const Case& c : cases) {
        Journal journal;
        test::TestEngine t;
        auto& item = t.object("Item");
        auto& target = t.object("Target", {0.5f, 0, 0});
        auto& button = t.object("Button", {3, 0, 0});
        engine::Object& host = c.event == Event::Contact ? target : button;
        item.addBehaviour<Spawner>().onFirstContact = [&] {
            auto a = std::make_unique<Actor>(&journal, Hook::Start, c.inStart);
            a->only = {"start", "begin", "press", "Ping", "disable", "destroy"};
            host.addBehaviour(std::move(a));
            if (c.event == Event::CallByName) host.sendMessage("Ping");
        };
        if (c.event == Event::Press) t.down(3, 0);
        t.frames(1, 0.02f);
        EXPECT_EQ(journal, c.expected) << "case " << (&c - cases);
    }
}

// Leaves a crumb behind when it goes, as a plate that breaks leaves its pieces; the crumb starts
// a tween as it is made. Meanwhile the breaker keeps a routine, a delayed call and a tween going.
class Crumb : public test::Recorder {
    SK_BEHAVIOUR(Crumb)
public:
    using Recorder::Recorder;
    void onCreate() override {
        Recorder::onCreate();
        engine().tweens().scale(object(), {.to = {2, 2, 2}, .time = 1.0f});
    }
};

class Breaker : public test::Recorder {
    SK_BEHAVIOUR(Breaker)
public:
    Breaker(Journal* journal, std::string label)
        : Recorder(journal, kLifecycle, label), journal_(journal), label_(std::move(label)) {}
    void onStart() override {
        Recorder::onStart();
        startRoutine(tick());
        invoke("Ping", 60.0f);
        engine().tweens().move(object(),
                               {.to = {1, 0, 0}, .time = 5, .loop = engine::Loop::PingPong});
    }
    void onDestroy() override {
        Recorder::onDestroy();
        engine().world().create("Crumb").addBehaviour<Crumb>(journal_, kLifecycle,
                                                             label_ + " crumb");
    }

private:
    engine::Routine tick() {
        for (;;) co_await engine::wait(0.5f);
    }
    Journal* journal_;
    std::string label_;
};

// The engine's teardown ends every behaviour while every service it may reach still lives, and
// what an onDestroy leaves behind ends too: under the address sanitizer this is also the check
// that nothing reaches a service after it has gone.
TEST(Lifecycle, TheEngineEndsEverythingStillRunningInOneOrder) {
    Journal journal;
    auto t = std::make_unique<test::TestEngine>();
    auto& kept = t->object("Kept");
    (*t)->world().keepAcrossLoads(kept);
    kept.addBehaviour<Breaker>(&journal, "kept");
    t->object("Plate").addBehaviour<Breaker>(&journal, "plate");
    t->frames(3);
    EXPECT_EQ((*t)->scheduler().liveRoutines(), 2u);
    EXPECT_EQ((*t)->tweens().size(), 2u);
    journal.clear();
    t.reset();
    EXPECT_EQ(journal, (Journal{"plate:disable", "plate:destroy", "plate crumb:create",
                                "plate crumb:destroy", "kept:disable", "kept:destroy",
                                "kept crumb:create", "kept crumb:destroy"}));
}

}  // namespace

namespace {

// Starts a routine in onCreate and then, as scene setup may, switches itself off.
class OffAtBirth : public engine::Behaviour {
    SK_BEHAVIOUR(OffAtBirth)
public:
    int steps = 0;
    void onCreate() override {
        startRoutine(ticking());
        setEnabled(false);
    }
    engine::Routine ticking() {
        for (;;) {
            ++steps;
            co_await engine::wait(0.1f);
        }
    }
};

TEST(Lifecycle, ARoutineStartedBeforeTheBehaviourWokeEndsWhenItIsDisabled) {
    test::TestEngine t;
    auto& b = t.object("Plate").addBehaviour<OffAtBirth>();
    t.seconds(1.0);
    EXPECT_EQ(b.steps, 1) << "its first step ran at the start, no later one";
    EXPECT_EQ(t->scheduler().liveRoutines(), 0u);
}

}  // namespace
