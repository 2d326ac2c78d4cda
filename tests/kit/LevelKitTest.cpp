// The short way a level is written: steps chained by member through delayed calls and tween
// completions, items made draggable with their pulse, and a drop landed by data.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Bounds.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "kit/Celebration.h"
#include "kit/SceneController.h"
#include "kit/drag/DropBox.h"
#include "kit/drag/MakeDraggable.h"
#include "kit/drag/PublicEventDrag.h"
#include "support/TestEngine.h"

namespace {

// Shared by the toy level's steps and the tests, which read the order of the steps from it. It
// outlives each test's engine, so the fixture empties it before every test.
std::vector<std::string> journal;

// A toy level: half a second after it starts the cup flies in; when it arrives it becomes
// draggable; dropped in the box it lands and the level hears of it.
class ToyLevel : public game::SceneController {
    SK_BEHAVIOUR(ToyLevel)
public:
    // The step is given as a member, but it is looked up in the method table below, so a step
    // missing there can't be scheduled.
    void onStart() override { invoke(&ToyLevel::Begin, 0.5f); }
    void Begin();
    void Arrive();
    void Landed() { journal.push_back("Landed"); }
    void Unlisted() {}
    const engine::MethodTable& methods() const override {
        // Unlisted is left out, and the last test depends on that: adding it here would make
        // callUnlisted() schedule a real call.
        static const engine::MethodTable table{
            SK_METHOD(ToyLevel, Begin), SK_METHOD(ToyLevel, Arrive), SK_METHOD(ToyLevel, Landed)};
        return table;
    }
    void callUnlisted() { invoke(&ToyLevel::Unlisted, 0.1f); }
    /// A middle scene's end (`level` 0) or the true end of level `level`.
    void end(float x, float y, int level) {
        // Without a level number "Next" only slides in; with one, the cheer, the confetti, the
        // star and the saved setting come too.
        if (level == 0) return slideNextIn(x, y);
        slideNextIn(x, y, level);
    }
};

// An item that checks at each piece of drag work whether it is inside the box, and lands there and
// then, without waiting for the finger to lift.
class ToyDrag : public game::PublicEventDrag {
    SK_BEHAVIOUR(ToyDrag)
public:
    ToyDrag() : PublicEventDrag(game::DragStyle{}) {}
    std::string parent;

protected:
    // The middle of the box tested in dragWork(), which spans x 1 to 3 and y -1 to 1.
    engine::Vec2 dropTarget() const override { return {2, 0}; }
    void dragWork() override {
        if (!game::DropBox{1, 3, -1, 1}.contains(object().position())) return;
        // The position is local to the new parent: with "Tray" at x 2, a local x of 0.5 puts the
        // cup at 2.5 in the world. Effects are given by object name, and the list mixes sounds
        // with a particle burst.
        land({.parent = landingParent,
              .local = engine::Vec3{0.5f, 0.25f, 0},
              .sortingOrder = 4,
              .effects = {"task2", "burst", landingExtra}},
             &ToyLevel::Landed);
    }

public:
    // Static, because makeDraggable creates the item itself and a test has no instance to set up
    // beforehand. A test must change these before the drop; SetUp puts the defaults back.
    static inline std::string landingParent = "Tray";
    static inline std::string landingExtra = "task";
};

void ToyLevel::Begin() {
    journal.push_back("Begin");
    // The cup leaves x -4 at 0.5 s and arrives at -2 at 0.75 s; only then does Arrive run, so it
    // can't be dragged in flight.
    move("Cup", {.to = {-2, 0, 0}, .time = 0.25f}, &ToyLevel::Arrive);
}

void ToyLevel::Arrive() {
    journal.push_back("Arrive");
    game::makeDraggable<ToyDrag>(engine(), "Cup");
}

struct LevelKit : ::testing::Test {
    test::TestEngine t;
    engine::Object* cup = nullptr;
    engine::Object* arrow = nullptr;
    void SetUp() override {
        journal.clear();
        // These statics keep what an earlier test wrote, so they are reset along with the journal.
        ToyDrag::landingParent = "Tray";
        ToyDrag::landingExtra = "task";
        t.loadSounds();
        for (const char* s : {"click", "task", "task2"})
            t.object(s, {}, false, false).addAudio().clip = s;
        t.object("burst", {}, false, false).addParticles("particle1", 80);
        arrow = &t.object("Arrow", {}, true, false);
        t.object("Tray", {2, 0, 0}, false, false);
        cup = &t.object("Cup", {-4, 0, 0});
        cup->sprite->sortingOrder = 2;
        t.object("ToyLevel", {}, false, false).addBehaviour<ToyLevel>();  // named after its class
    }
    // Needs the cup already draggable at (-2, 0), so at least 0.75 s must have passed. Each finger
    // event gets its own frame, and the finger is still down on return.
    void dragCupIntoTheBox() {
        t.down(-2, 0);
        t.frames(1);
        t.move(2, 0);
        t.frames(1);
    }
};

TEST_F(LevelKit, StepsChainByMemberThroughDelayedCallsAndTweenCompletions) {
    // Just short of the 0.5 s delay; the next step ends at 0.51 s, just past it, and the one after
    // at 0.77 s, past the flight's end at 0.75 s.
    t.seconds(0.49);
    EXPECT_TRUE(journal.empty());
    t.seconds(0.02);
    EXPECT_EQ(journal, std::vector<std::string>{"Begin"});
    EXPECT_EQ(t->app().orientation(), engine::ScreenOrientation::LandscapeLeft);
    t.seconds(0.26);
    EXPECT_EQ(journal, (std::vector<std::string>{"Begin", "Arrive"}));
    EXPECT_NE(cup->behaviour<ToyDrag>(), nullptr);
    EXPECT_NE(cup->behaviour<game::ScaleBtnEffect>(), nullptr);
    t.frames(2);
    EXPECT_EQ(t->tweens().count(*cup), 1) << "the pulse runs";
}

TEST_F(LevelKit, ALandingSnapsSortsScalesPlaysHidesAndTellsTheController) {
    t.seconds(1.0);
    dragCupIntoTheBox();
    EXPECT_EQ(journal.back(), "Landed");
    EXPECT_EQ(cup->behaviour<ToyDrag>(), nullptr);
    EXPECT_EQ(cup->parent(), t->find("Tray"));
    EXPECT_FLOAT_EQ(cup->localPosition().x, 0.5f);
    // The tray's 2 plus the local 0.5.
    EXPECT_FLOAT_EQ(cup->position().x, 2.5f);
    EXPECT_EQ(cup->sprite->sortingOrder, 4);
    EXPECT_EQ(arrow->sprite->color, engine::Color::black(0.0f));
    EXPECT_TRUE(t->find("task2")->audio->isPlaying());
    EXPECT_TRUE(t->find("task")->audio->isPlaying());
    EXPECT_TRUE(t->find("burst")->particles()->isPlaying());
    EXPECT_EQ(t->tweens().count(*cup), 1) << "the pulse stopped; only the scale-back runs";
    t.seconds(0.5);
    EXPECT_FLOAT_EQ(cup->localScale().x, 1.0f);
    // The finger has been down since the drag began, so this release reaches an item that has
    // already landed.
    t.up(2, 0);
    t.frames(1);
    EXPECT_FLOAT_EQ(cup->position().x, 2.5f) << "a landed item is not put back";
}

TEST_F(LevelKit, AMissingCosmeticObjectDoesNotStopTheChain) {
    ToyDrag::landingParent = "NoSuchTray";
    ToyDrag::landingExtra = "NoSuchSound";
    t.seconds(1.0);
    dragCupIntoTheBox();
    EXPECT_EQ(journal.back(), "Landed");
    EXPECT_EQ(cup->parent(), nullptr);
    // With no tray to hang from, the local 0.5 is also the world position, not 2.5 as in the test
    // above.
    EXPECT_FLOAT_EQ(cup->position().x, 0.5f);
}

// "Next" slides in to rest well inside the screen, where it pulses. The true end of a level is
// bigger than a middle scene's: a cheer, confetti, and the star it earned flying to its place and
// kept in the settings.
TEST_F(LevelKit, TheEndSlidesNextInToRestWellInsideTheScreenAndALevelsTrueEndCheers) {
    const struct {
        engine::Vec2 to;
        bool nearAnEdge;  // it stops short, just 0.6 inside at its biggest
        int level;        // 0: the end of a scene in the middle of a level
    } cases[] = {{{1.0f, 0.5f}, false, 3}, {{3.5f, -2.0f}, true, 0}, {{-4.4f, 2.9f}, true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + ", " + std::to_string(c.to.y));
        // A new engine for each case, so that no level's saved star from the case before is found
        // in the settings.
        test::TestEngine e;
        e.loadSounds();
        engine::Object& party = e.object("Celebration", {0, 3.25f, 0}, false, false);
        party.addAudio().clip = "cheer";
        for (float x : {-3.6f, 3.6f})
            e.object("Confetti", {x, 3.25f, 0}, false, false, &party)
                .addParticles("confettiRain", 90);
        engine::Object& next = e.object("Next", {6, 0, 0.5f}, true, false);  // 1 x 1
        // Starts disabled, so that "Next" can be seen to become tappable as soon as the end is
        // called.
        next.tapButton = engine::TapButton{.enabled = false, .message = "clickNext"};
        e.object("ToyLevel", {}, false, false).addBehaviour<ToyLevel>();
        e.frames(1);
        e->findBehaviour<ToyLevel>("ToyLevel")->end(c.to.x, c.to.y, c.level);
        EXPECT_TRUE(next.tapButton->enabled);
        const bool trueEnd = c.level != 0;
        EXPECT_EQ(party.audio->isPlaying(), trueEnd) << "the cheer";
        for (engine::Object* confetti : party.children())
            EXPECT_EQ(confetti->particles()->isPlaying(), trueEnd) << "confetti over the width";
        EXPECT_EQ(e->find(game::celebration::kStar) != nullptr, trueEnd);
        // Every level's key is checked, not just the one that ended: exactly that one reads 1, and
        // after a middle scene none does.
        for (int level = 1; level <= game::celebration::kLevels; ++level)
            EXPECT_EQ(e->settings().getInt(game::celebration::doneKey(level)), level == c.level)
                << level;
        e.seconds(1.0);
        // The view reaches 4.5 to each side and 3 up and down. At (3.5, -2) a 1 x 1 button would
        // leave just 0.5 at the right and at the bottom, so it has to rest further in; at (1, 0.5)
        // there is room and it goes exactly where it was sent.
        if (!c.nearAnEdge) {
            EXPECT_FLOAT_EQ(next.position().x, c.to.x);
            EXPECT_FLOAT_EQ(next.position().y, c.to.y);
        }
        EXPECT_FLOAT_EQ(next.position().z, 0.5f) << "its depth is kept";
        EXPECT_FLOAT_EQ(next.localScale().x, 1.0f) << "no pulse while it slides";
        // Then it pulses; at its biggest it stays 0.6 inside the 9 x 6 view.
        float biggest = 1.0f, closest = 10.0f;
        for (int frame = 0; frame < 60; ++frame) {
            e.frames(1);
            biggest = std::max(biggest, next.localScale().x);
            const auto box = engine::spriteBox(next);
            // The smallest gap so far between any side of the button and the same side of the
            // view; a negative value would mean it stuck out.
            closest = std::min({closest, 4.5f - box->max.x, box->min.x + 4.5f, 3.0f - box->max.y,
                                box->min.y + 3.0f});
        }
        EXPECT_GT(biggest, 1.05f);
        EXPECT_GE(closest, 0.6f - 1e-4f);
        if (c.nearAnEdge) {
            // With the check above, this pins the gap between 0.6 and 0.62, so a button pulled in
            // too far fails as well.
            EXPECT_LT(closest, 0.62f) << "no further in than it must";
        }
        if (trueEnd) {
            e.seconds(1.5);  // the star shines, then flies to its place
            const engine::Object& star = *e->find(game::celebration::kStar);
            EXPECT_NEAR(star.position().x, game::celebration::kStarPlace.x, 1e-4f);
            EXPECT_NEAR(star.position().y, game::celebration::kStarPlace.y, 1e-4f);
        }
    }
}

TEST_F(LevelKit, AMethodNamedInCodeButMissingFromTheTableIsReported) {
    t.frames(1);
    // Begin may already be waiting from the level's start, so the count is compared with this one
    // and not with zero.
    const std::size_t pending = t->scheduler().pendingInvokes();
    t->findBehaviour<ToyLevel>("ToyLevel")->callUnlisted();
    EXPECT_EQ(t->log().lines().back(),
              "ToyLevel: a method called by name is missing from its method table");
    EXPECT_EQ(t->scheduler().pendingInvokes(), pending);
}

}  // namespace
