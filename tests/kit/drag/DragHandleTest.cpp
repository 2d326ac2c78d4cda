// The drag-handle skeleton: grab offset, lifting and putting back, qualifying items, drops, the
// pulse, the plain Drag and the subscription lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "engine/Application.h"
#include "engine/tween/Tweens.h"
#include "kit/drag/AwakeHandles.h"
#include "kit/drag/Drag.h"
#include "kit/drag/DropBox.h"
#include "kit/drag/PublicEventDrag.h"
#include "kit/drag/ScaleBtnEffect.h"
#include "kit/hints/WaitingMove.h"
#include "support/TestEngine.h"

namespace {

// A level item handle as the levels write them: a sink box at x 1..3, y -2..0.
class SinkDrag : public game::PublicEventDrag {
    SK_BEHAVIOUR(SinkDrag)
public:
    // The counter is optional and not owned: it must outlive the handle, and a handle made without
    // one simply does not count its drops.
    explicit SinkDrag(int* drops = nullptr) : PublicEventDrag(game::DragStyle{}), drops_(drops) {}
    bool allowed = true;

protected:
    bool qualifies() const override { return allowed; }
    engine::Vec2 dropTarget() const override { return {2.0f, 0.5f}; }
    std::optional<game::DropBox> dropBox() const override { return game::DropBox{1, 3, -2, 0}; }
    void dragWork() override {
        if (!allowed || !dropBox()->contains(object().position())) return;
        if (drops_ != nullptr) ++*drops_;
        land({.world = engine::Vec3{2, -1, 0}, .sortingOrder = 7});
    }

private:
    int* drops_;
};

struct Handle : ::testing::Test {
    test::TestEngine t;
    engine::Object* item = nullptr;
    engine::Object* arrow = nullptr;
    // Valid only while the handle is on the plate: a drop and removeBehaviour both take it off,
    // and the pointer must not be used after that.
    SinkDrag* drag = nullptr;
    int drops = 0;
    void SetUp() override {
        t.loadSounds();
        arrow = &t.object("Arrow", {-4, 2, 0}, true, false);
        arrow->sprite->color = engine::Color::black(0.0f);
        t.object("click", {}, false, false).addAudio().clip = "click";
        item = &t.object("Plate", {-2, 0, 0});
        item->sprite->sortingOrder = 5;
        drag = &item->addBehaviour<SinkDrag>(&drops);
        t.frames(1);  // the handle starts: remembers place and order
    }
};

TEST_F(Handle, KeepsTheGrabPointUnderTheFingerAndLiftsTheItem) {
    // The press is (0.2, 0.3) away from the plate's centre at (-2, 0). That offset is kept for the
    // whole drag, so a finger at y 0.8 holds the plate at y 0.5.
    t.down(-1.8f, 0.3f);  // off-centre
    t.frames(1);
    EXPECT_EQ(item->sprite->sortingOrder, 60);
    EXPECT_EQ(arrow->sprite->color, engine::Color::white(1.0f));
    EXPECT_FLOAT_EQ(arrow->position().x, 2.0f);
    EXPECT_TRUE(t->find("click")->audio->isPlaying());
    for (float x : {-1.5f, -1.0f, 0.0f}) {
        t.move(x, 0.8f);
        t.frames(1);
        EXPECT_NEAR(item->position().x, x - 0.2f, 1e-4f);
        EXPECT_NEAR(item->position().y, 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(item->position().z, -2.0f);  // held items come forward
    }
}

// Let go away from its target, the item glides home with a soft sound, and a finger may take it
// again on its way.
TEST_F(Handle, LetGoAnywhereElseGlidesHomeWithItsOldOrderAndHidesTheArrow) {
    t.object("glideHome", {}, false, false).addAudio().clip = "click";
    t.down(-2, 0);
    t.frames(1);
    t.move(0, 2);
    t.frames(1);
    t.up(0, 2);
    t.frames(1);
    const double letGo = t->time().now();
    EXPECT_EQ(item->sprite->sortingOrder, 5);
    EXPECT_EQ(arrow->sprite->color, engine::Color::black(0.0f));
    EXPECT_TRUE(t->app().cursorVisible());
    EXPECT_TRUE(t->find("glideHome")->audio->isPlaying());
    t.until(letGo + game::drag::kGlideHome - 0.05);
    EXPECT_GT(item->position().x, -1.99f) << "still on its way";
    t.until(letGo + game::drag::kGlideHome + 0.02);
    EXPECT_FLOAT_EQ(item->position().x, -2.0f);
    EXPECT_FLOAT_EQ(item->position().y, 0.0f);
    EXPECT_FLOAT_EQ(item->position().z, 0.0f);

    // Taken again half-way home, it stays with the finger.
    t.down(-2, 0);
    t.frames(1);
    t.move(0, 2);
    t.frames(1);
    t.up(0, 2);
    t.frames(1);
    t.until(t->time().now() + game::drag::kGlideHome / 2);
    const engine::Vec3 halfWay = item->position();
    t.down(halfWay.x, halfWay.y);
    t.frames(1);
    t.seconds(game::drag::kGlideHome);
    EXPECT_NEAR(item->position().x, halfWay.x, 1e-4f);
    EXPECT_NEAR(item->position().y, halfWay.y, 1e-4f);
    EXPECT_EQ(item->sprite->sortingOrder, 60);
}

TEST_F(Handle, AnItemWhoseTurnHasNotComeFollowsButStaysWhereLetGo) {
    // The flag is read through qualifies() on the press, so it has to be cleared before the finger
    // goes down.
    drag->allowed = false;
    t.down(-2, 0);
    t.frames(1);
    t.move(0, 1);
    t.frames(1);
    EXPECT_EQ(item->sprite->sortingOrder, 5);
    EXPECT_FLOAT_EQ(arrow->position().x, -4.0f);  // the arrow does not move
    t.up(0, 1);
    t.frames(1);
    EXPECT_NEAR(item->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(item->position().y, 1.0f, 1e-4f);
}

TEST_F(Handle, ADropEndsAllPointerHandlingAndTheItemIsNotPutBack) {
    int moves = 0;
    drag->ActionMoveEvent.callbacks.push_back([&] { ++moves; });
    t.down(-2, 0);
    t.frames(1);
    t.move(0, 0);
    t.frames(1);
    // The first move ended at (0, 0), outside the box; this one takes the plate to (2, -1.2),
    // inside it. That makes two notifications and one drop.
    t.move(2, -1.2f);
    t.frames(1);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(moves, 2) << "the move notification is raised in the step whose drop succeeds too";
    EXPECT_EQ(item->sprite->sortingOrder, 7);
    // The finger is still down after the drop. Neither this move nor the release may shift the
    // landed plate or send it back to its old place.
    t.move(-3, 2);
    t.frames(2);
    t.up(-3, 2);
    t.frames(2);
    EXPECT_FLOAT_EQ(item->position().x, 2.0f);
    EXPECT_FLOAT_EQ(item->position().y, -1.0f);
    EXPECT_EQ(item->behaviour<SinkDrag>(), nullptr);
}

// A quick flick: the finger's last move and its lift reach the game in one frame. That move is a
// drag step like every other, so the drop it reaches lands.
TEST(FlickedItem, LandsWhenItsLastMoveComesWithTheLift) {
    for (const bool pressFrameFirst : {true, false}) {
        SCOPED_TRACE(pressFrameFirst ? "press, then move and lift in one frame"
                                     : "press, move and lift in one frame");
        test::TestEngine t;
        engine::Object& item = t.object("Plate", {-2, 0, 0});
        int drops = 0;
        item.addBehaviour<SinkDrag>(&drops);
        t.frames(1);
        t.down(-2, 0);
        if (pressFrameFirst) {
            t.frames(1);
            t.move(0, 0);  // on the way, outside the box
            t.frames(1);
        }
        t.move(1.0f, -0.4f);
        t.move(2.0f, -0.8f);  // over the box ...
        t.up(2.0f, -0.8f);    // ... and lifted in the same frame
        t.frames(2);
        EXPECT_EQ(drops, 1);
        EXPECT_FLOAT_EQ(item.position().x, 2.0f) << "it stays where it landed";
    }
}

// A level step that gives the plate its handle, as a tap button's message.
class GivesPlateAHandle : public engine::Behaviour {
    SK_BEHAVIOUR(GivesPlateAHandle)
public:
    void AddDrag() { find("Plate")->addBehaviour<SinkDrag>(); }
    // The tap button knows its target method only as text, so the method has to be listed here
    // under the same name. The table is static and built once for all instances.
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable t{engine::method("AddDrag", &GivesPlateAHandle::AddDrag)};
        return t;
    }
};

TEST_F(Handle, AHandleAddedByATapAndPressedInTheSameFrameStillPutsTheItemBack) {
    item->removeBehaviour(*drag);
    t.object("Level", {-4, -2, 0}, false, false).addBehaviour<GivesPlateAHandle>();
    t.object("Tap", {0, 2, 0}).tapButton =
        engine::TapButton{.message = "AddDrag", .target = "Level"};
    t.down(0, 2);
    t.frames(1);
    t.up(0, 2);
    t.down(-2, 0);  // the child is quick: the new handle hears the press in its first frame
    t.frames(1);
    EXPECT_EQ(item->sprite->sortingOrder, 60);
    t.move(0, 1.5f);
    t.frames(1);
    t.up(0, 1.5f);
    t.frames(1);
    EXPECT_EQ(item->sprite->sortingOrder, 5);
    t.seconds(game::drag::kGlideHome);
    EXPECT_FLOAT_EQ(item->position().x, -2.0f);
    EXPECT_FLOAT_EQ(item->position().y, 0.0f);
}

TEST_F(Handle, AHandleThatArrivesUnderAFingerAlreadyDownTakesThePressThen) {
    item->removeBehaviour(*drag);
    t.frames(1);
    t.down(-1.8f, 0.3f);  // off-centre, before the item may be dragged
    t.frames(1);
    t.move(-1.7f, 0.3f);
    t.frames(1);
    // The finger is at (-1.7, 0.3) by now, so the grab offset is (0.3, 0.3), taken from here and
    // not from the earlier press at -1.8. A finger at x -1.0 then gives -1.3, where the old press
    // point would give -1.2.
    item->addBehaviour<SinkDrag>(&drops);
    item->addBehaviour<game::ScaleBtnEffect>();
    t.frames(1);  // the handle and the pulse start, and the finger is still there
    EXPECT_EQ(item->sprite->sortingOrder, 60) << "lifted above the scene";
    EXPECT_EQ(arrow->sprite->color, engine::Color::white(1.0f));
    EXPECT_FLOAT_EQ(arrow->position().x, 2.0f);
    EXPECT_TRUE(t->find("click")->audio->isPlaying());
    const float scale = item->localScale().x;
    t.move(-1.0f, 0.8f);
    t.frames(1);
    EXPECT_NEAR(item->position().x, -1.3f, 1e-4f) << "the grab point stays under the finger";
    EXPECT_NEAR(item->position().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(item->localScale().x, scale) << "the pulse holds while it is held";
    // Less the offset of (0.3, 0.3), the plate's centre comes to (2.0, -1.0), inside the sink box.
    t.move(2.3f, -0.7f);
    t.frames(1);
    EXPECT_EQ(drops, 1);
}

TEST_F(Handle, ThePulsePausesWhileHeldAndResumesAfter) {
    item->addBehaviour<game::ScaleBtnEffect>();
    t.seconds(0.2);
    t.down(-2, 0);
    t.frames(1);
    // Sampled in mid-pulse, above the resting scale of 1, so a pulse that was reset instead of
    // paused would show up as a different value.
    const float held = item->localScale().x;
    EXPECT_GT(held, 1.0f);
    t.seconds(0.3);
    EXPECT_FLOAT_EQ(item->localScale().x, held);
    t.up(-2, 0);
    t.frames(1);
    t.seconds(0.1);
    EXPECT_NE(item->localScale().x, held);
    // Removing the pulse behaviour does not end a running pulse; stopping the tweens does.
    item->removeBehaviour(*item->behaviour<game::ScaleBtnEffect>());
    t.frames(1);
    EXPECT_EQ(t->tweens().count(*item), 1);
    t->tweens().stop(*item);
    EXPECT_EQ(t->tweens().count(*item), 0);
}

TEST(PlainDrag, FollowsAtDepthZeroAndStaysWhereLetGo) {
    test::TestEngine t;
    auto& o = t.object("Toy", {1, 1, 3});
    auto& drag = o.addBehaviour<game::Drag>();
    std::vector<std::string> heard;
    drag.subscribeDown([&] { heard.push_back("down"); });
    const auto moveToken = drag.subscribeMove([&] { heard.push_back("move"); });
    drag.subscribeUp([&] { heard.push_back("up"); });
    t.frames(1);
    t.down(1.3f, 1);
    t.frames(1);
    t.move(3, -1);
    t.frames(1);
    // The finger is still down when the subscription ends, and the move made before is the only
    // one heard. The down and up lists are not affected.
    drag.unsubscribeMove(moveToken);
    t.frames(1);
    t.up(3, -1);
    t.frames(1);
    // Grabbed 0.3 right of its centre, the toy ends at 3 - 0.3 = 2.7, and its starting depth of 3
    // has become 0.
    EXPECT_NEAR(o.position().x, 2.7f, 1e-4f);
    EXPECT_NEAR(o.position().y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(o.position().z, 0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "move", "up"}));
}

TEST(AtomicNotification, SubscriptionsFromManyThreadsAreNeverLost) {
    game::AtomicNotification n;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 200; ++k) {
                auto token = n.subscribe([&] { calls.fetch_add(1); });
                // Each thread keeps its 100 even-numbered subscriptions and withdraws the 100 odd
                // ones, so 8 threads leave 800. A lost or doubled entry would change both the size
                // and the number of calls.
                if (k % 2 == 1) n.unsubscribe(token);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(n.size(), 800u);
    n.raise();
    EXPECT_EQ(calls.load(), 800);
}

}  // namespace

namespace {

TEST(Qualify, RulesByNameTagAndNumber) {
    test::TestEngine t;
    auto& trash3 = t.object("trash3");
    trash3.setTag("trash");
    auto& trash10 = t.object("trash10");
    // The number 3 lies within 1 to 9, but written with a leading zero it must not count as
    // trash3.
    auto& trash0 = t.object("trash03");
    auto& plate = t.object("Plate2");
    const auto numbered = game::qualify::numbered("trash", 1, 9);
    EXPECT_TRUE(numbered(trash3));
    EXPECT_FALSE(numbered(trash10));
    EXPECT_FALSE(numbered(trash0));
    EXPECT_FALSE(numbered(plate));
    EXPECT_TRUE(game::qualify::tagged("trash")(trash3));
    // The name alone is not enough: trash10 was never given the tag.
    EXPECT_FALSE(game::qualify::tagged("trash")(trash10));
    EXPECT_TRUE(game::qualify::named({"Plate1", "Plate2"})(plate));
    EXPECT_FALSE(game::qualify::named({"Plate1"})(plate));
}

// The idle hint asks the awake handles what waits: a handle is listed exactly while it is awake,
// and of two waiting items the first in scene order is shown, whichever woke first.
TEST_F(Handle, HandlesAreListedWhileAwakeAndTheHintTakesTheFirstInSceneOrder) {
    auto listed = [&] {
        const auto& all = game::AwakeHandles::of(*t).all();
        return std::find(all.begin(), all.end(), drag) != all.end();
    };
    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Change changes[] = {
        {"disabled", [&] { drag->setEnabled(false); }, [&] { drag->setEnabled(true); }},
        {"its item deactivated", [&] { item->setActive(false); }, [&] { item->setActive(true); }},
    };
    ASSERT_TRUE(listed());
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_FALSE(listed());
        c.undo();
        EXPECT_TRUE(listed());
    }
    // A second item woken later but first in the scene: its move is the one shown.
    engine::Object& before = t.object("Cup", {-3, 1, 0});
    t->world().setParent(before, arrow);  // the arrow comes before the plate
    before.addBehaviour<SinkDrag>();
    t.frames(1);
    const auto move = game::hints::waitingMove(*t);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->object, before.id());
    t->world().destroy(before);
    t.frames(1);
    EXPECT_EQ(game::hints::waitingMove(*t)->object, item->id());
    EXPECT_EQ(game::AwakeHandles::of(*t).all().size(), 1u);
}

}  // namespace
