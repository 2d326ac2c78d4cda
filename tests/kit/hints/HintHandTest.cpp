// The idle hint hand in the game's own scenes: it comes 3 s after a step begins to wait, and a
// finger that does what it shows finishes the step, in every level; it hides on a touch, comes
// back after another quiet spell, and a press where it is goes to what lies below it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/Replay.h"
#include "flow/GameManager.h"
#include "kit/NumberedName.h"
#include "kit/drag/DragCore.h"
#include "kit/hints/HintHand.h"
#include "kit/hints/WaitingMove.h"
#include "levels/Level4/Level4.h"
#include "levels/Washing/WashingLevel.h"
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
    Vec2 copyAt;    // where its copy of the item is drawn
    float copyAlpha;
};

struct HandScene {
    test::GameScene s;
    explicit HandScene(int index) : s(index) {}

    engine::Object& hand() { return s.object("HintHand"); }
    engine::Object& copy() { return s.object(game::HintHand::kCopy); }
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
            const engine::Vec3 c = copy().position();
            frames.push_back({{p.x, p.y},
                              hand().sprite->color.a >= 1.0f && hand().localScale().x < 0.999f,
                              {c.x, c.y},
                              copy().sprite->color.a});
        }
        return frames;
    }
    /// A point where a press reaches nothing at all (the wall).
    Vec2 nothing() {
        for (float y = 2.6f; y > -2.7f; y -= 0.3f)
            for (float x = -4.2f; x < 4.3f; x += 0.3f)
                if (hitAt({x, y}) == nullptr) return {x, y};
        ADD_FAILURE() << "no bare wall in this scene";
        return {};
    }
    void tapAt(Vec2 p) {
        s.t.down(p.x, p.y);
        s.t.frames(1);
        s.t.up(p.x, p.y);
        s.t.frames(1);
    }
    /// Takes the item of `move` away from its target and lets it go there.
    void miss(const game::hints::WaitingMove& move) {
        const Vec2 mid{(move.box->minX + move.box->maxX) / 2,
                       (move.box->minY + move.box->maxY) / 2};
        Vec2 away{move.from.x + (move.from.x - mid.x), move.from.y + (move.from.y - mid.y)};
        const float length = std::hypot(away.x - move.from.x, away.y - move.from.y);
        away = {move.from.x + (away.x - move.from.x) / length,
                move.from.y + (away.y - move.from.y) / length};
        away = {std::clamp(away.x, -4.2f, 4.2f), std::clamp(away.y, -2.7f, 2.7f)};
        s.drag(move.from, away, 8);
        s.releaseAndGlideHome();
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
    if (step.kind != Kind::Tap) {
        // It carries a copy of the item, and the copy (not the fingertip) ends where the kit
        // says the drop succeeds.
        ASSERT_TRUE(move->box);
        EXPECT_EQ(h.copy().sprite->sprite, item->sprite->sprite);
        const auto lift =
            std::find_if(shown.rbegin(), shown.rend(), [](const Frame& f) { return f.pressing; });
        ASSERT_NE(lift, shown.rend());
        EXPECT_GT(lift->copyAlpha, 0.0f);
        EXPECT_TRUE(move->box->contains({lift->copyAt.x, lift->copyAt.y, 0.0f}))
            << "the copy ends at " << lift->copyAt.x << ", " << lift->copyAt.y;
    }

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

// A child who keeps trying is shown the move at once: three taps that reach nothing, or (for an
// item to drag) two drags let go short of their target, and the hand comes within a frame of the
// last; one fewer does not bring it before the quiet spell would.
TEST_P(EveryLevelsFirstStep, AChildWhoKeepsTryingIsShownTheMoveAtOnce) {
    const FirstStep& step = GetParam();
    {
        SCOPED_TRACE("taps that reach nothing");
        HandScene h(step.scene);
        h.s.t.seconds(step.waitsFrom + 0.1);
        const Vec2 wall = h.nothing();
        for (int i = 1; i < game::HintHand::kStrays; ++i) h.tapAt(wall);
        h.s.t.frames(10);
        EXPECT_FALSE(h.handShows());
        h.tapAt(wall);
        h.s.t.frames(1);
        EXPECT_TRUE(h.handShows());
    }
    if (step.kind == Kind::Tap) return;
    {
        SCOPED_TRACE("drags let go short of their target");
        HandScene h(step.scene);
        h.s.t.seconds(step.waitsFrom + 0.1);
        const auto move = game::hints::waitingMove(*h.s.t);
        ASSERT_TRUE(move && move->box);
        for (int i = 1; i < game::HintHand::kMisses; ++i) h.miss(*move);
        h.s.t.frames(10);
        EXPECT_FALSE(h.handShows());
        h.s.drag(move->from, {move->from.x, move->from.y + 0.6f}, 4);
        h.s.release();
        h.s.t.frames(1);
        EXPECT_TRUE(h.handShows());
        EXPECT_EQ(h.s.t->world().resolve(game::hints::waitingMove(*h.s.t)->object),
                  h.s.t->world().resolve(move->object));
    }
}

// A press on an item whose turn has not come wiggles it with a soft sound, and the hand shows the
// item whose turn it is; the item comes to rest where it was.
TEST(HintHand, APressOnAnItemOutOfItsTurnWigglesItAndShowsTheRightOne) {
    struct OutOfTurn {
        int scene;
        double waitsFrom;
        const char* waiting;
        const char* pressed;
    };
    const OutOfTurn cases[] = {
        {4, 1.5, "Plate1", "Plate2"}, {7, 1.0, "dish1", "dish2"}, {8, 0.7, "dish4", "dish3"}};
    for (const OutOfTurn& c : cases) {
        SCOPED_TRACE(c.pressed);
        HandScene h(c.scene);
        h.s.t.seconds(c.waitsFrom + 0.1);
        engine::Object& pressed = h.s.object(c.pressed);
        const engine::Vec3 rest = pressed.localRotation();
        const Vec2 at = h.s.pointOf(c.pressed);
        h.s.t.down(at.x, at.y);
        h.s.t.frames(1);
        EXPECT_TRUE(h.s.object(game::HintHand::kWiggleSound).audio->isPlaying());
        h.s.t.frames(4);
        EXPECT_NE(pressed.localRotation().z, rest.z) << "it wiggles";
        EXPECT_TRUE(h.handShows()) << "at once, while the finger is still down";
        EXPECT_EQ(h.s.t->world().resolve(game::hints::waitingMove(*h.s.t)->object),
                  &h.s.object(c.waiting));
        h.s.t.up(at.x, at.y);
        h.s.t.seconds(0.6);
        EXPECT_EQ(pressed.localRotation(), rest);
    }
}

// A flick that lands in the frame of its press was the right item: it neither wiggles nor brings
// the hand (the item has lost its handle by the time the hand looks at the press).
TEST(HintHand, AFlickThatLandsInTheFrameOfItsPressIsNoWrongPress) {
    HandScene h(4);
    h.s.t.seconds(1.6);  // the first plate waits
    const Vec2 plate = h.s.pointOf("Plate1");
    h.s.t.down(plate.x, plate.y);
    h.s.t.move(0.0f, -1.3f);  // into the sink
    h.s.t.up(0.0f, -1.3f);
    h.s.t.frames(1);
    ASSERT_EQ(h.s.object("Plate1").behaviour<game::DragCore>(), nullptr) << "it landed";
    EXPECT_FALSE(h.s.object(game::HintHand::kWiggleSound).audio->isPlaying());
    h.s.t.frames(10);
    EXPECT_FALSE(h.handShows());
}

// A child who pauses before every move sees the hint hand each time, and never two hands: at
// every frame of every walkthrough, at most one thing is drawn with the hand picture. The
// levels' walkthroughs are played with a pause before every move; the shell's and the whole
// game's as they are, since their ads keep to game time.
TEST(HintHand, NeverTwoHandsOnScreen) {
    const struct {
        const char* name;
        int scene;
        bool pauses;
    } walkthroughs[] = {{"Level1", 4, true},        {"LevelDrying", 5, true}, {"Level2", 6, true},
                        {"WashingDishes", 7, true}, {"DishesRack", 8, true},  {"MiniGame", 9, true},
                        {"Level3", 10, true},       {"Level4", 11, true},     {"Level5", 12, true},
                        {"Shell", 0, false},        {"WholeGame", 0, false}};
    for (const auto& [name, scene, pauses] : walkthroughs) {
        SCOPED_TRACE(name);
        test::GameScene s(scene);
        std::ifstream file(std::string(SK_SOURCE_DIR "/tests/replays/") + name + ".replay");
        engine::ReplayScript script = engine::parseReplay(file, name);
        ASSERT_EQ(script.error, "");
        for (engine::ReplayCommand& c : script.commands)
            if (pauses && c.kind == engine::ReplayCommand::Kind::Wait)
                c.seconds =
                    std::max(c.seconds, static_cast<float>(game::HintHand::kIdleSeconds) + 2.5f);
        int most = 0;
        long handShown = 0;
        engine::ReplayPlayer player(
            *s.t, {[&] {
                       s.t.frames(1);
                       int hands = 0;
                       s.t->world().forEachActive([&](engine::Object& o) {
                           if (o.sprite && o.sprite->sprite == "hand" && o.sprite->color.a > 0.0f)
                               ++hands;
                           if (o.image && o.image->sprite == "hand" && o.image->color.a > 0.0f)
                               ++hands;  // the hand over a menu's buttons
                       });
                       most = std::max(most, hands);
                       handShown += hands > 0;
                       return true;
                   },
                   [](const std::string&) { return std::string(); },
                   [](const std::string&) { return std::string(); }});
        ASSERT_EQ(player.play(script, name), "");
        EXPECT_LE(most, 1);
        if (pauses) {
            EXPECT_GT(handShown, 0) << "the pauses were long enough for the hand";
        }
    }
}

// Where the finger holds an item away from its middle (the soap bottle by its neck, the
// screwdriver and the glue by their handles), the copy of the item, not the fingertip, ends in
// the drop box the kit gives, and a finger copying the hand does the step.
TEST(HintHand, TheCopyEndsInTheDropBoxWhereTheFingerHoldsAnItemOffItsMiddle) {
    struct Later {
        int scene;
        const char* item;
        std::function<void(test::GameScene&)> bringIt;
        std::function<bool(test::GameScene&)> done;
    };
    const auto landed = [](const char* item) {
        return [item](test::GameScene& s) {
            return s.object(item).behaviour<game::DragCore>() == nullptr;
        };
    };
    const Later cases[] = {
        {4, "cleaner",
         [](test::GameScene& s) {  // the first plate into the sink and the tap's water
             s.t.seconds(1.6);
             s.drag("Plate1", {-0.07f, -1.33f}, 5);
             s.release();
             s.tap("tap");
             s.t.seconds(3.3);
         },
         landed("cleaner")},
        {11, "Driver",
         [](test::GameScene& s) {  // brought in to where its flight ends
             s.object("Driver").setPosition({2.7f, -0.58f, 0.0f});
             game::GameManager::Instance(*s.t).D1 = true;
             s.t->findBehaviour<game::Level4>("Level4")->AddDrag4();
         },
         landed("Driver")},
        {11, "glue",
         [](test::GameScene& s) { s.t->findBehaviour<game::Level4>("Level4")->GlueCome(); },
         [](test::GameScene& s) { return s.object("glueLayer").sprite->color.a > 0.1f; }},
    };
    for (const Later& c : cases) {
        SCOPED_TRACE(c.item);
        HandScene h(c.scene);
        h.s.t.frames(1);
        c.bringIt(h.s);
        ASSERT_GT(h.waitForTheHand(), 0.0);
        const auto move = game::hints::waitingMove(*h.s.t);
        ASSERT_TRUE(move && move->box);
        ASSERT_EQ(h.s.t->world().resolve(move->object), &h.s.object(c.item));
        const std::vector<Frame> shown = h.watchOneShowing();
        const auto lift =
            std::find_if(shown.rbegin(), shown.rend(), [](const Frame& f) { return f.pressing; });
        ASSERT_NE(lift, shown.rend());
        EXPECT_TRUE(move->box->contains({lift->copyAt.x, lift->copyAt.y, 0.0f}));
        // The finger keeps the grab point: the copy lies off the fingertip as the item lies off
        // the point where a press on it lands.
        const engine::Vec3 grab = engine::pressPoint(h.s.object(c.item));
        const engine::Vec3 at = h.s.object(c.item).position();
        EXPECT_NEAR(lift->at.x - lift->copyAt.x, grab.x - at.x, 0.06f);
        EXPECT_NEAR(lift->at.y - lift->copyAt.y, grab.y - at.y, 0.06f);
        h.follow(shown);
        EXPECT_TRUE(c.done(h.s));
    }
}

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
