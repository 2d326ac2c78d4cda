// Scene objects: transforms through parents, lookup by name, references and deferred destruction.

#include <gtest/gtest.h>

#include "support/Recorder.h"
#include "support/TestEngine.h"

using engine::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    test::TestEngine t;
    auto& parent = t.object("Parent", {1, 2, 0}, false, false);
    parent.setLocalScale({2, -1, 1});  // mirrored on y
    parent.setLocalRotation({0, 0, 90});
    auto& child = t.object("Child", {}, false, false, &parent);
    child.setLocalPosition({1, 0, 0.5f});
    // scale (2,-1): (1,0) -> (2,0); turned 90 degrees -> (0,2); moved by (1,2).
    expectNear(child.position(), {1, 4, 0.5f});
    expectNear(child.rotation(), {0, 0, 90});
    expectNear(child.lossyScale(), {2, -1, 1});

    child.setPosition({3, 2, 0});  // setting world goes through the parent
    expectNear(child.position(), {3, 2, 0});
    expectNear(child.localPosition(), {0, 2, 0});  // (2,0) turned back is (0,-2); over (2,-1)
}

TEST(Transform, SettingWorldPositionRoundTripsThroughAnyParent) {
    struct Case {
        Vec3 parentPos, parentScale;
        float parentTurn;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, 0},
        {{2, -1, 3}, {-1, 1, 1}, 0},
        {{-3, 1, 0}, {0.5f, 2, 1}, 45},
        {{1, 1, 1}, {-2, -2, 1}, 180},
    };
    for (const Case& c : cases) {
        test::TestEngine t;
        auto& p = t.object("P", c.parentPos, false, false);
        p.setLocalScale(c.parentScale);
        p.setLocalRotation({0, 0, c.parentTurn});
        auto& child = t.object("C", {}, false, false, &p);
        child.setPosition({0.7f, -1.3f, 2});
        expectNear(child.position(), {0.7f, -1.3f, 2});
    }
}

TEST(Transform, ReparentingKeepsTheWorldPlace) {
    test::TestEngine t;
    auto& a = t.object("A", {5, 5, 0}, false, false);
    a.setLocalScale({2, 2, 1});
    auto& b = t.object("B", {1, 1, 0}, false, false);
    t->world().setParent(b, &a);
    expectNear(b.position(), {1, 1, 0});
    expectNear(b.lossyScale(), {1, 1, 1});
    expectNear(b.localPosition(), {-2, -2, 0});
}

TEST(Find, FirstActiveInHierarchyOrderAmongSceneAndPersistentObjects) {
    test::TestEngine t;
    auto& kept = t.object("Twin", {}, false, false);
    t->world().keepAcrossLoads(kept);
    auto& holder = t.object("Holder", {}, false, false);
    auto& nested = t.object("Twin", {}, false, false, &holder);
    auto& later = t.object("Twin", {}, false, false);

    EXPECT_EQ(t->find("Twin"), &nested);  // scene objects come before the persistent ones
    holder.setActive(false);
    EXPECT_EQ(t->find("Twin"), &later);  // an inactive parent hides its children
    later.setActive(false);
    EXPECT_EQ(t->find("Twin"), &kept);
    kept.setActive(false);
    EXPECT_EQ(t->find("Twin"), nullptr);
    EXPECT_EQ(t->find("twin"), nullptr);  // exact names only
}

// Each object keeps its place among its siblings for hierarchy order: the place must follow every
// change of the lists, the removal of many siblings at once at the end of a frame included.
TEST(Find, HierarchyOrderFollowsMovesKeepsAndDestructionsOfManySiblings) {
    test::TestEngine t;
    std::vector<engine::Object*> twin;
    for (int i = 0; i < 8; ++i) twin.push_back(&t.object("Twin", {}, false, false));
    for (int i = 0; i < 8; i += 2) t->world().destroy(*twin[i]);
    t.frames(1);
    using List = std::vector<engine::Object*>;
    EXPECT_EQ(t->world().findAll("Twin"), (List{twin[1], twin[3], twin[5], twin[7]}));
    EXPECT_EQ(t->find("Twin"), twin[1]);

    t->world().setParent(*twin[1], twin[7]);  // now after its new parent
    t->world().keepAcrossLoads(*twin[3]);     // now after every scene object
    EXPECT_EQ(t->world().findAll("Twin"), (List{twin[5], twin[7], twin[1], twin[3]}));
    EXPECT_EQ(t->find("Twin"), twin[5]);
    EXPECT_TRUE(twin[3]->persistent());
    EXPECT_FALSE(twin[1]->persistent());

    t->world().destroy(*twin[5]);
    t->world().destroy(*twin[7]);  // and twin[1] below it
    t.frames(1);
    auto& newcomer = t.object("Twin", {}, false, false);
    EXPECT_EQ(t->world().findAll("Twin"), (List{&newcomer, twin[3]}));
    EXPECT_EQ(t->world().sceneRoots(), List{&newcomer});
    t->world().clearScene();
    EXPECT_EQ(t->find("Twin"), twin[3]);
    EXPECT_EQ(t->world().size(), 1u);
}

// Hierarchy order is depth-first: a parent before its children, siblings in their order, every
// scene object before the persistent ones. Every pair of a small tree, both ways round.
TEST(Find, HierarchyOrderComparesEveryPairOfATree) {
    test::TestEngine t;
    auto make = [&t](const char* name, engine::Object* parent = nullptr) {
        return &t.object(name, {}, false, false, parent);
    };
    engine::Object* p2 = make("P2");
    engine::Object* r1 = make("R1");
    engine::Object* a = make("A", r1);
    engine::Object* a1 = make("A1", a);
    engine::Object* r2 = make("R2");
    engine::Object* a2 = make("A2", r2);
    t->world().setParent(*a2, a);  // now after A1
    engine::Object* a2a = make("A2a", a2);
    engine::Object* b = make("B", r1);
    engine::Object* c = make("C", r2);
    engine::Object* p1 = make("P1");
    engine::Object* p1a = make("P1a", p1);
    t->world().keepAcrossLoads(*p1);  // kept first, so before P2 among the persistent ones
    t->world().keepAcrossLoads(*p2);
    const std::vector<engine::Object*> order{r1, a, a1, a2, a2a, b, r2, c, p1, p1a, p2};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = 0; j < order.size(); ++j)
            EXPECT_EQ(t->world().before(*order[i], *order[j]), i < j)
                << order[i]->name() << " before " << order[j]->name();
}

TEST(Find, RenamedObjectsAreFoundByTheirNewName) {
    test::TestEngine t;
    auto& o = t.object("dish1", {}, false, false);
    o.setName("dish2");
    EXPECT_EQ(t->find("dish1"), nullptr);
    EXPECT_EQ(t->find("dish2"), &o);
}

TEST(Destroy, HappensAtTheEndOfTheFrameWithChildrenAndEmptiesReferences) {
    std::vector<std::string> journal;
    test::TestEngine t;
    auto& parent = t.object("Parent");
    auto& child = t.object("Child", {}, true, true, &parent);
    child.addBehaviour<test::Recorder>(&journal,
                                       std::vector<std::string>{"update", "destroy", "disable"});
    t.frames(1);
    engine::ObjectRef ref(&child);
    const engine::ObjectId old = child.id();
    t->world().destroy(parent);
    EXPECT_EQ(t->find("Child"), &child);  // still found until the end of the frame
    EXPECT_TRUE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "disable", "destroy"}));
    t.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(t->find("Child"), nullptr);
    EXPECT_EQ(t->world().size(), 0u);
    // A new object in the child's freed slot is not reached through the old reference (the
    // slots are taken in whatever order the world reuses them: the parent's may come first).
    const engine::Object* newcomer = nullptr;
    for (int i = 0; i < 4 && newcomer == nullptr; ++i) {
        const engine::Object& o = t.object("Newcomer" + std::to_string(i));
        if (o.id().index == old.index) newcomer = &o;
    }
    ASSERT_NE(newcomer, nullptr) << "no newcomer took the child's slot";
    EXPECT_FALSE(ref);
    EXPECT_EQ(t->world().resolve(old), nullptr);
    EXPECT_EQ(journal.size(), 3u);  // no update after the destroy request
}

TEST(Behaviours, RemovedBehaviourGetsNoCallsAndIsInvisibleAtOnce) {
    std::vector<std::string> journal;
    test::TestEngine t;
    auto& o = t.object("Item");
    auto& rec = o.addBehaviour<test::Recorder>(&journal, std::vector<std::string>{"update"});
    t.frames(2);
    o.removeBehaviour(rec);
    EXPECT_EQ(o.behaviour<test::Recorder>(), nullptr);
    EXPECT_EQ(o.behaviour("Recorder"), nullptr);
    t.frames(2);
    EXPECT_EQ(journal.size(), 2u);
}

TEST(Behaviours, DeactivationDisablesAndReactivationEnables) {
    std::vector<std::string> journal;
    test::TestEngine t;
    auto& parent = t.object("Parent");
    auto& o = t.object("Item", {}, true, true, &parent);
    o.addBehaviour<test::Recorder>(
        &journal, std::vector<std::string>{"enable", "disable", "start", "update"});
    parent.setActive(false);
    t.frames(1);  // no start while asleep
    parent.setActive(true);
    t.frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enable", "disable", "enable", "start", "update"}));
}

}  // namespace
