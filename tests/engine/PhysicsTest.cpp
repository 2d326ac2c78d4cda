// Box triggers at the fixed step: begin, stay and end, silent ends, 2D begins.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Physics.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

using Journal = std::vector<std::string>;

struct Pair {
    Journal journal;
    test::TestEngine t;
    engine::Object* mover;
    engine::Object* box;
    Pair() {
        mover = &t.object("Mover", {-3, 0, 0});
        box = &t.object("Box", {0, 0, 0});
        box->addBehaviour<test::Recorder>(&journal, Journal{"begin", "stay", "end"});
    }
};

TEST(Physics, RunsFixedStepsOfTwoHundredthsOfGameTime) {
    test::TestEngine t;
    t.seconds(1.0, 1.0f / 60);
    EXPECT_EQ(t->physics().steps(), 50);
    t.seconds(1.0, 0.1f);
    EXPECT_EQ(t->physics().steps(), 100);
}

TEST(Physics, BeginOnFirstStepStayEveryLaterStepEndWhenApart) {
    Pair p;
    p.t.frames(2, 0.02f);
    EXPECT_TRUE(p.journal.empty());
    p.mover->setPosition({0.5f, 0, 0});
    p.t.frames(3, 0.02f);
    p.mover->setPosition({1.0f, 0, 0});  // edges touching do not overlap
    p.t.frames(1, 0.02f);
    EXPECT_EQ(p.journal, (Journal{"begin Mover", "stay Mover", "stay Mover", "end Mover"}));
}

TEST(Physics, DisabledDeactivatedOrDestroyedContactsEndSilently) {
    enum class How { Disable, Deactivate, Destroy };
    for (How how : {How::Disable, How::Deactivate, How::Destroy}) {
        Pair p;
        p.mover->setPosition({0, 0, 0});
        p.t.frames(1, 0.02f);
        switch (how) {
            case How::Disable:
                p.mover->collider->enabled = false;
                break;
            case How::Deactivate:
                p.mover->setActive(false);
                break;
            case How::Destroy:
                p.t->world().destroy(*p.mover);
                break;
        }
        p.t.frames(3, 0.02f);
        EXPECT_EQ(p.journal, (Journal{"begin Mover"})) << static_cast<int>(how);
    }
}

TEST(Physics, NeedsATriggerAndKeepsTwoDeeAndThreeDeeApart) {
    struct Case {
        bool aTrigger, bTrigger, a2D, b2D;
        Journal expected;
    };
    const Case cases[] = {
        {true, false, false, false, {"begin A"}},
        {false, false, false, false, {}},
        {true, true, true, false, {}},
        {true, true, true, true, {"begin2D A"}},  // 2D contacts report their begin only
    };
    for (const Case& c : cases) {
        Journal journal;
        test::TestEngine t;
        auto& a = t.object("A", {0, 0, 5});  // depth does not matter to 2D boxes
        auto& b = t.object("B", {0.2f, 0, c.a2D ? 0.0f : 5.0f});
        a.collider->trigger = c.aTrigger;
        a.collider->is2D = c.a2D;
        b.collider->trigger = c.bTrigger;
        b.collider->is2D = c.b2D;
        b.addBehaviour<test::Recorder>(&journal, Journal{"begin", "stay", "end"});
        t.frames(1, 0.02f);
        EXPECT_EQ(journal, c.expected);
    }
}

// At its first stay, puts a recorder on the object it touches.
class RecorderOnFirstStay : public engine::Behaviour {
    SK_BEHAVIOUR(RecorderOnFirstStay)
public:
    explicit RecorderOnFirstStay(Journal* journal) : journal_(journal) {}
    void onContactStay(engine::Object& other) override {
        if (std::exchange(added_, true)) return;
        other.addBehaviour<test::Recorder>(journal_, Journal{"start", "begin", "stay", "end"});
    }

private:
    Journal* journal_;
    bool added_ = false;
};

TEST(Physics, BehaviourAddedDuringAContactStartsFirstAndHearsItOpenWithABegin) {
    // One and two physics steps a frame: the recorder arrives in step 2 either way.
    for (float dt : {0.02f, 0.04f}) {
        Pair p;
        p.mover->setPosition({0.5f, 0, 0});
        p.mover->addBehaviour<RecorderOnFirstStay>(&p.journal);
        p.box->removeBehaviour(*p.box->behaviour<test::Recorder>());
        p.t.frames(static_cast<int>(std::lround(0.12f / dt)), dt);  // six steps
        EXPECT_EQ(p.journal, (Journal{"start", "begin Mover", "stay Mover", "stay Mover",
                                      "stay Mover", "stay Mover"}))
            << dt;
    }
}

TEST(Physics, BehaviourEnabledWhileAContactLastsHearsABeginAndOnlyThen) {
    Pair p;
    p.mover->setPosition({0.5f, 0, 0});
    auto* recorder = p.box->behaviour<test::Recorder>();
    p.t.frames(2, 0.02f);
    recorder->setEnabled(false);
    p.t.frames(2, 0.02f);
    recorder->setEnabled(true);
    p.t.frames(2, 0.02f);
    recorder->setEnabled(false);
    p.mover->setPosition({3, 0, 0});  // parts while it is not listening: it hears no end
    p.t.frames(1, 0.02f);
    EXPECT_EQ(p.journal, (Journal{"begin Mover", "stay Mover", "begin Mover", "stay Mover"}));
}

TEST(Physics, APersistentPairOverlappingThroughASceneLoadGoesOnAsAStay) {
    Journal journal;
    test::TestEngine t;
    ASSERT_EQ(
        t.useScenes({{1, "Next",
                      R"({"objects": [{"name": "C", "position": [0.5, 0, 0], "collider": {}}]})"}}),
        "");
    auto& a = t.object("A");
    auto& b = t.object("B", {0.5f, 0, 0});
    t->world().keepAcrossLoads(a);
    t->world().keepAcrossLoads(b);
    b.addBehaviour<test::Recorder>(&journal, Journal{"begin", "stay", "end"});
    t.object("Gone", {0.2f, 0, 0});  // goes with the old scene: its contact ends silently
    t.frames(2, 0.02f);
    t->scenes().load("Next");  // at the end of the next frame
    t.frames(3, 0.02f);
    EXPECT_EQ(journal, (Journal{"begin A", "begin Gone", "stay A", "stay Gone", "stay A",
                                "stay Gone", "stay A", "begin C", "stay A", "stay C"}));
}

// A listener that joins a lasting contact hears it open with a begin, and hears no end of a
// contact whose begin it missed: one whose first step of listening is the step the contact
// ends. One physics step a frame; the mover overlaps the box from the first step until `apart`;
// with `second`, another mover overlaps it throughout: the whole step of joining is a join.
TEST(Physics, AContactJoinedInTheStepItEndsHearsNoEnd) {
    enum class Join { Add, Enable };
    struct Case {
        Join how;
        int join;            // the listener comes before this step
        int pause, unpause;  // disabled before one step, enabled before another (0: never)
        int apart;           // the contact ends in this step
        Journal expected;
        bool second = false;
    };
    const Case cases[] = {
        {Join::Enable, 3, 0, 0, 3, {"start"}},
        {Join::Enable, 3, 0, 0, 4, {"start", "begin Mover", "end Mover"}},
        {Join::Add, 3, 0, 0, 3, {"start"}},
        {Join::Add, 3, 0, 0, 4, {"start", "begin Mover", "end Mover"}},
        {Join::Add, 1, 0, 0, 3, {"start", "begin Mover", "stay Mover", "end Mover"}},
        // Missing a step breaks the listening; sleeping between two steps does not.
        {Join::Add, 1, 2, 3, 3, {"start", "begin Mover"}},
        {Join::Add, 1, 2, 3, 4, {"start", "begin Mover", "begin Mover", "end Mover"}},
        {Join::Add, 1, 2, 2, 3, {"start", "begin Mover", "stay Mover", "end Mover"}},
        {Join::Enable, 3, 0, 0, 3, {"start", "begin Second", "stay Second", "stay Second"}, true},
        {Join::Enable,
         3,
         0,
         0,
         4,
         {"start", "begin Mover", "begin Second", "end Mover", "stay Second", "stay Second"},
         true},
    };
    for (const Case& c : cases) {
        Journal journal;
        test::TestEngine t;
        auto& mover = t.object("Mover", {0.5f, 0, 0});
        auto& box = t.object("Box");
        if (c.second) t.object("Second", {-0.5f, 0, 0});
        const Journal heard{"start", "begin", "stay", "end"};
        test::Recorder* listener = nullptr;
        auto add = [&](bool enabled) {
            auto r = std::make_unique<test::Recorder>(&journal, heard);
            r->setEnabled(enabled);
            listener = static_cast<test::Recorder*>(&box.addBehaviour(std::move(r)));
        };
        if (c.how == Join::Enable) add(false);
        for (int step = 1; step <= 5; ++step) {
            if (step == c.join) c.how == Join::Add ? add(true) : listener->setEnabled(true);
            if (step == c.pause) listener->setEnabled(false);
            if (step == c.unpause) listener->setEnabled(true);
            if (step == c.apart) mover.setPosition({3, 0, 0});
            t.frames(1, 0.02f);
        }
        EXPECT_EQ(journal, c.expected) << "case " << (&c - cases);
    }
}

// Ends only, through a base between it and Behaviour: still a listener.
class EndsBase : public engine::Behaviour {
public:
    void onContactEnd(engine::Object&) override {}
};
class EndsOnly : public EndsBase {
    SK_BEHAVIOUR(EndsOnly)
};
class Deaf : public engine::Behaviour {
    SK_BEHAVIOUR(Deaf)
public:
    void onUpdate() override {}
};

TEST(Physics, OnlyPairsABehaviourCanHearAreContacts) {
    EXPECT_TRUE(EndsOnly().hearsContacts());
    EXPECT_TRUE(test::Recorder().hearsContacts());
    EXPECT_FALSE(Deaf().hearsContacts());

    // A crowd piled on one spot, nobody listening: no pairs at all, however many overlap.
    Journal journal;
    test::TestEngine t;
    for (int i = 0; i < 200; ++i) t.object("Item" + std::to_string(i)).addBehaviour<Deaf>();
    t.frames(3);
    EXPECT_EQ(t->physics().contactCount(), 0u);
    // One listener among them hears every item it overlaps, and only those pairs are kept.
    auto& ear = t.object("Ear");
    ear.addBehaviour<test::Recorder>(&journal, Journal{"begin"});
    t.object("Far", {3, 0, 0}).addBehaviour<Deaf>();
    t.frames(3);
    EXPECT_EQ(t->physics().contactCount(), 200u);
    EXPECT_EQ(journal.size(), 200u);
}

// Overlap is strict: boxes that share only an edge (or a face) do not meet, the smallest step
// inside does. A unit box at the origin against a unit box beside it on each axis and side.
TEST(Physics, BoxesMeetOnlyWhenOneReachesStrictlyIntoTheOther) {
    const float in = std::nextafter(1.0f, 0.0f);   // the last float before touching
    const float out = std::nextafter(1.0f, 2.0f);  // the first float past touching
    struct Case {
        float gap;  // distance between the centres along the axis
        bool meet;
    };
    const Case cases[] = {{in, true}, {1.0f, false}, {out, false}};
    const engine::Aabb a{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            for (const Case& c : cases) {
                float centre[3] = {0, 0, 0};
                centre[axis] = side * c.gap;
                const engine::Vec3 m{centre[0], centre[1], centre[2]};
                const engine::Aabb b{m - engine::Vec3{0.5f, 0.5f, 0.5f},
                                     m + engine::Vec3{0.5f, 0.5f, 0.5f}};
                EXPECT_EQ(a.overlaps(b), c.meet) << "axis " << axis << " side " << side;
                EXPECT_EQ(b.overlaps(a), c.meet) << "axis " << axis << " side " << side;
            }
        }
    }
    // A press point meets a box the same way: on the edge is outside.
    for (const Case& c : cases) {
        const float h = c.gap / 2;  // the box reaches 0.5; so does h when touching
        for (engine::Vec2 p : {engine::Vec2{h, 0}, {-h, 0}, {0, h}, {0, -h}})
            EXPECT_EQ(a.containsXY(p), c.meet) << p.x << ", " << p.y;
    }
}

// Two boxes placed in the world, touching or just into each other, through the step itself.
TEST(Physics, TouchingBoxesMakeNoContact) {
    struct Case {
        float x;
        Journal expected;
    };
    const Case cases[] = {{std::nextafter(1.0f, 0.0f), {"begin Mover"}},
                          {1.0f, {}},
                          {std::nextafter(1.0f, 2.0f), {}}};
    for (const Case& c : cases) {
        Pair p;
        p.mover->setPosition({c.x, 0, 0});
        p.t.frames(1, 0.02f);
        EXPECT_EQ(p.journal, c.expected) << c.x;
    }
}

TEST(Physics, ColliderBoxFollowsScaleAndCentre) {
    test::TestEngine t;
    auto& o = t.object("O", {1, 1, 0});
    o.setLocalScale({-2, 3, 1});
    o.collider->centre = {0.5f, 0, 0};
    const engine::Aabb box = engine::Physics::worldBox(o);
    EXPECT_FLOAT_EQ(box.min.x, -1.0f);  // centre mirrored to x = 0, width 2
    EXPECT_FLOAT_EQ(box.max.x, 1.0f);
    EXPECT_FLOAT_EQ(box.min.y, -0.5f);
    EXPECT_FLOAT_EQ(box.max.y, 2.5f);
}

}  // namespace

namespace {

// A box kept from the step before goes with whatever moved it since: the object, a parent up
// its chain (moved, turned, mirrored), its collider, or a new parent. The mover starts at x -3
// (Top at 0, Holder at -1.5 in it, the mover at -1.5 in that), apart from the box.
TEST(Physics, AKeptBoxFollowsEveryChangeUpItsChain) {
    struct Case {
        const char* what;
        float boxAt;
        std::function<void(engine::Object& mover, engine::Object& holder, Pair& p)> change;
    };
    const Case cases[] = {
        {"the object moves", 0,
         [](auto& m, auto&, auto&) {
             m.setLocalPosition({1.5f, 0, 0});
         }},
        {"its parent moves", 0,
         [](auto&, auto& h, auto&) {
             h.setLocalPosition({1.5f, 0, 0});
         }},
        {"its grandparent turns", 3,
         [](auto&, auto& h, auto&) {
             h.parent()->setLocalRotation({0, 0, 180});
         }},
        {"its parent is mirrored", 0,
         [](auto&, auto& h, auto&) {
             h.setLocalScale({-1, 1, 1});
         }},
        {"its collider grows", 0,
         [](auto& m, auto&, auto&) {
             m.collider->size = {6, 1, 1};
         }},
        {"its collider's centre moves", 0,
         [](auto& m, auto&, auto&) {
             m.collider->centre = {3, 0, 0};
         }},
        {"it gets another parent", 0,
         [](auto& m, auto&, auto& p) {
             p.t->world().setParent(m, &p.t.object("Elsewhere", {1.5f, 0, 0}, false, false), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair p;
        p.box->setPosition({c.boxAt, 0, 0});
        engine::Object& top = p.t.object("Top", {0, 0, 0}, false, false);
        engine::Object& holder = p.t.object("Holder", {-1.5f, 0, 0}, false, false);
        p.t->world().setParent(holder, &top, false);
        p.t->world().setParent(*p.mover, &holder, false);
        p.mover->setLocalPosition({-1.5f, 0, 0});
        p.t.frames(2, 0.02f);
        ASSERT_TRUE(p.journal.empty());
        c.change(*p.mover, holder, p);
        p.t.frames(1, 0.02f);
        EXPECT_EQ(p.journal, (Journal{"begin Mover"}));
    }
}

}  // namespace
