// The idle hint hand in the game's own scenes: it comes 3 s after a step begins to wait, and a
// finger that does what it shows finishes the step, in every level; it hides on a touch, comes
// back after another quiet spell, and a press where it is goes to what lies below it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit/NumberedName.h"
#include "kit/drag/DragCore.h"
#include "kit/hints/HintHand.h"
#include "kit/hints/WaitingMove.h"
#include "levels/Level4/Level4.h"
#include "support/GameScene.h"

namespace {

// A child who waits this long without a touch is shown the move (the game's rule, written here
// as a number so that a change of the code's own constant is caught).
constexpr double kIdle = 3.0;

using engine::Vec2;
using Kind = game::hints::WaitingMove::Kind;

// One frame of the hand as a child sees it.
struct Frame {
    Vec2 at;
    bool pressing;  // shown, with its finger down
};

struct HandScene {
    test::GameScene s;
    explicit HandScene(int index) : s(index) {}

    engine::Object& hand() { return s.object("HintHand"); }
    /// What a press at this world point would take.
    engine::Object* hitAt(Vec2 p) {
        const engine::Vec3 screen = s.t->camera().worldToScreen({p.x, p.y, 0.0f});
        return s.t->pointer().hitTest({screen.x, screen.y});
    }
    bool handShows() { return hand().sprite->color.a > 0.0f; }
    /// Runs frames until the hand shows, at most `limit` seconds; the moment, or -1.
    double waitForTheHand(double limit = 10.0) {
        const double end = s.t->time().now() + limit;
        while (!handShows() && s.t->time().now() < end) s.t.frames(1);
        return handShows() ? s.t->time().now() : -1.0;
    }
    /// The hand's frames until it has gone again.
    std::vector<Frame> watchOneShowing() {
        std::vector<Frame> frames;
        for (; handShows(); s.t.frames(1)) {
            const engine::Vec3 p = hand().position();
            frames.push_back(
                {{p.x, p.y}, hand().sprite->color.a >= 1.0f && hand().localScale().x < 0.999f});
        }
        return frames;
    }
    /// A finger that does what the hand did: down where it pressed, along its path, up where
    /// it lifted.
    void follow(const std::vector<Frame>& frames) {
        bool down = false;
        for (const Frame& f : frames) {
            if (f.pressing && !down) s.t.down(f.at.x, f.at.y);
            if (f.pressing && down) s.t.move(f.at.x, f.at.y);
            if (!f.pressing && down) s.t.up(f.at.x, f.at.y);
            down = f.pressing;
            s.t.frames(1);
        }
        s.t.frames(3);  // contacts and landings
    }
};

struct FirstStep {
    int scene;
    double waitsFrom;  // seconds from the scene's start until the step waits for the child
    const char* item;  // what the hand presses first
    Kind kind;
};

void PrintTo(const FirstStep& f, std::ostream* os) {
    *os << f.item;
}

class EveryLevelsFirstStep : public ::testing::TestWithParam<FirstStep> {};

TEST_P(EveryLevelsFirstStep, TheHandComesAfterThreeQuietSecondsAndDoingWhatItShowsWorks) {
    const FirstStep& step = GetParam();
    HandScene h(step.scene);
    const double seen = h.waitForTheHand();
    EXPECT_GE(seen, step.waitsFrom + kIdle);
    EXPECT_LE(seen, step.waitsFrom + kIdle + 0.1);
    const auto move = game::hints::waitingMove(*h.s.t);
    ASSERT_TRUE(move);
    engine::Object* item = h.s.t->world().resolve(move->object);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), step.item);
    EXPECT_EQ(move->kind, step.kind);
    const std::vector<Frame> shown = h.watchOneShowing();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(h.hitAt(shown.front().at), item) << "it starts on the item";

    const float stainBefore = step.kind == Kind::Rub ? h.s.object("stain1").sprite->color.a : 0;
    h.follow(shown);
    item = h.s.t->world().resolve(move->object);
    switch (step.kind) {
        case Kind::Tap:
            EXPECT_FALSE(item->tapButton->enabled) << "the tap was taken";
            break;
        case Kind::Drag:
            EXPECT_TRUE(item == nullptr || item->behaviour<game::DragCore>() == nullptr)
                << "it landed";
            break;
        case Kind::Rub:
            EXPECT_LT(h.s.object("stain1").sprite->color.a, stainBefore) << "it scrubbed";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelsFirstStep,
                         ::testing::Values(FirstStep{4, 1.5, "Plate1", Kind::Drag},
                                           FirstStep{5, 0.0, "dryMachineDoor", Kind::Tap},
                                           FirstStep{6, 0.2, "trash1", Kind::Drag},
                                           FirstStep{7, 1.0, "dish1", Kind::Drag},
                                           FirstStep{8, 0.7, "dish4", Kind::Drag},
                                           FirstStep{9, 0.7, "utensil1", Kind::Drag},
                                           FirstStep{10, 0.2, "Brush", Kind::Rub},
                                           FirstStep{11, 0.0, "pipe", Kind::Tap},
                                           FirstStep{12, 1.0, "K6", Kind::Drag}),
                         [](const auto& info) { return std::string(info.param.item); });

// Two later steps where the hand must aim elsewhere than the hint arrow: the arrow over the
// pipe stands just above the box the new pipe drops into, and a cleaning tool works with its
// nozzle, not its middle.
TEST(HintHand, LeadsIntoTheDropBoxAndPutsAToolsWorkingEndOnTheSpot) {
    {
        HandScene h(11);
        h.s.t.frames(1);
        h.s.t->findBehaviour<game::Level4>("Level4")->NewPipeCome();
        ASSERT_GT(h.waitForTheHand(), 0.0);
        EXPECT_EQ(h.s.t->world().resolve(game::hints::waitingMove(*h.s.t)->object)->name(),
                  "NewPipe");
        h.follow(h.watchOneShowing());
        EXPECT_EQ(h.s.object("NewPipe").behaviour<game::DragCore>(), nullptr) << "it landed";
    }
    {
        HandScene h(10);
        h.s.t.seconds(0.5);
        // The brush, the cleaner and the second brush are done in turn; the water spray comes.
        for (const auto& [kind, alpha] :
             {std::pair{"stain", 0.48f}, {"support", 1.0f}, {"buble", 1.0f}}) {
            for (int i = 1; i <= 5; ++i)
                h.s.object(game::numberedName(kind, i)).sprite->color = engine::Color::white(alpha);
            h.s.t.seconds(1.0);
        }
        ASSERT_GT(h.waitForTheHand(), 0.0);
        const auto move = game::hints::waitingMove(*h.s.t);
        EXPECT_EQ(h.s.t->world().resolve(move->object)->name(), "Spray");
        // Where the finger takes it, the jet is on the first spot.
        const engine::Vec3 jet = h.s.object("SprayCollider").position();
        const engine::Vec3 spot = h.s.object("buble1").position();
        EXPECT_NEAR(jet.x + move->to.x - move->from.x, spot.x, 1e-4f);
        EXPECT_NEAR(jet.y + move->to.y - move->from.y, spot.y, 1e-4f);
        h.follow(h.watchOneShowing());
        EXPECT_LT(h.s.object("buble1").sprite->color.a, 1.0f) << "the jet rinsed the first spot";
    }
}

TEST(HintHand, HidesOnATouchComesBackAfterAnotherQuietSpellAndNeverTakesAPress) {
    HandScene h(4);  // the first plate waits from 1.5 s
    ASSERT_GT(h.waitForTheHand(), 0.0);
    h.s.t.seconds(0.45);  // pressing on the plate
    ASSERT_TRUE(h.handShows());
    const engine::Vec3 at = h.hand().position();
    engine::Object& plate = h.s.object("Plate1");
    EXPECT_LT(std::abs(at.x - plate.position().x), 0.2f) << "on the plate";
    EXPECT_EQ(h.hitAt({at.x, at.y}), &plate);
    h.s.t.down(at.x, at.y);  // a finger where the hand is presses the plate below it
    h.s.t.frames(1);
    EXPECT_FALSE(h.handShows());
    EXPECT_EQ(plate.sprite->sortingOrder, 60) << "the plate took the press and is lifted";
    h.s.t.frames(30);
    EXPECT_FALSE(h.handShows()) << "not while the finger is down";
    h.s.t.up(-4.0f, 2.5f);  // let go far from the sink: the plate goes back
    h.s.t.frames(1);
    const double released = h.s.t->time().now();
    const double back = h.waitForTheHand();
    EXPECT_GE(back, released + kIdle - 0.02);
    EXPECT_LE(back, released + kIdle + 0.05);
    // And again every few seconds while nothing is touched.
    h.watchOneShowing();
    const double again = h.waitForTheHand();
    EXPECT_GT(again, back + 1.0);
    EXPECT_LT(again, back + 5.0);
}

}  // namespace
