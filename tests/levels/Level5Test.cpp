// The finale in its own scene: the board's 0.4 snap to a piece's own place, the place shown only
// while its piece is held, the twelfth piece starting the table once; then each item's turn (seen
// at once, draggable a second later), the drop as soon as the item enters the table, the buttons
// instead of a seventh turn, and where "Home", "Reply" and "Rate" lead.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/Bounds.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "flow/GameManager.h"
#include "levels/Level5/Level5.h"
#include "levels/Level5/Level5Drag.h"
#include "levels/Level5/s6_Drag1.h"
#include "support/EdgePoints.h"
#include "support/GameRun.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"
#include "support/HeldAt.h"
#include "support/Walkthrough.h"

namespace {

using engine::Vec2;

// The table, and each item's place on it (local to "Level5") with its sorting order once placed.
constexpr test::OpenBox kTable{-3.08f, 2.47f, -2.06f, -0.4f};
// Strict on all four sides, so a point exactly on a bound is outside: x = 2.47 does not count, x =
// 2.46 does. The moving-finger test uses it to predict the step on which the game must take the
// item.
bool onTheTable(float x, float y) {
    return kTable.minX < x && x < kTable.maxX && kTable.minY < y && y < kTable.maxY;
}
struct Place {
    engine::Vec3 local;
    int sortingOrder;
};
// Offsets from the parent "Level5", whereas kTable is compared with world positions, so a place
// need not lie within the drop box numbers: item4 rests at y = -0.09, above kTable's upper bound
// of -0.4. item6 alone sorts at 7.
const std::map<std::string, Place> kPlaces = {
    {"item1", {{1.26f, -1.54f, 0.0f}, 6}},  {"item2", {{-0.9f, -1.6f, 0.0f}, 6}},
    {"item3", {{0.144f, -0.7f, 0.0f}, 6}},  {"item4", {{1.57f, -0.09f, 0.0f}, 6}},
    {"item5", {{-1.16f, -0.28f, 0.0f}, 6}}, {"item6", {{2.23f, -0.533f, 0.0f}, 7}},
};

// Keeps each URL in call order instead of opening it and reports success, so a test can check both
// that nothing was opened yet and exactly what was opened later.
struct Recording final : engine::PlatformServices {
    std::vector<std::string> opened;
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool internetReachable() const override { return true; }
    void setCursorVisible(bool) override {}
    void setOrientation(engine::ScreenOrientation) override {}
};

// The finale's scene, started, with its board pieces made draggable (one second in).
struct Finale {
    // Declared before the scene on purpose: members are destroyed in reverse order, so the scene,
    // whose engine is handed both of these in the constructor, goes first.
    Recording platform;
    engine::NullAudioOutput audio;
    test::GameScene scene{12};

    Finale() {
        scene.t->setPlatform(platform, audio);
        scene.t.seconds(1.05);
    }
    game::Level5& level() { return *scene.t->findBehaviour<game::Level5>("Level5"); }
    engine::Object& object(const std::string& name) { return scene.object(name); }
    // Asks the engine for the pointer itself, because a piece that has snapped into place is gone
    // from the scene and its name finds nothing.
    bool exists(const std::string& name) { return scene.t->find(name) != nullptr; }
    Vec2 at(const std::string& name) {
        const engine::Vec3 p = object(name).position();
        return {p.x, p.y};
    }
    float alpha(const std::string& name) { return object(name).sprite->color.a; }
    /// Presses the object where a finger would and drags it until its position is `to`.
    void dragTo(const std::string& name, Vec2 to, int steps = 10) {
        // The finger rarely presses the object's exact position, so the target is shifted by the
        // same offset. With the grab at (1.0, 2.0) and the object at (0.9, 1.8), moving the object
        // to (0, -1.2) sends the finger to (0.1, -1.0). The finger stays down, so the caller has
        // to release.
        const Vec2 grab = scene.pointOf(name), pos = at(name);
        scene.drag(grab, {to.x + grab.x - pos.x, to.y + grab.y - pos.y}, steps);
    }
    // Drags the piece right onto its own place, offset zero, well within the 0.4 snap. It works
    // once for a given number, since the piece no longer exists afterwards.
    void placePiece(int n) {
        const std::string piece = "K" + std::to_string(n);
        dragTo(piece, at(piece + "a"));
        scene.release();
    }
    // Counts lines that match in full, spaces included; a line that merely contains the text does
    // not count.
    long logged(const std::string& line) {
        const auto& lines = scene.t->log().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    // Ends with the twelfth piece, which starts the table; the first item's turn then begins after
    // a further 0.2 s.
    void fillTheBoard() {
        for (int n = 1; n <= 12; ++n) placePiece(n);
    }
    /// Waits for the item of this turn to become draggable and drops it on the table.
    void setItem(int n) {
        // Must be called for items 1 to 6 in order, since an item drops only in its own turn. The
        // 1.05 s outlasts the second the hand needs to arrive, and the target (0, -1.2) lies
        // inside kTable: -3.08 < 0 < 2.47 and -2.06 < -1.2 < -0.4.
        const std::string item = "item" + std::to_string(n);
        scene.t.seconds(1.05);
        dragTo(item, {0.0f, -1.2f});
        scene.release();
        scene.t.seconds(1.0);  // the hand goes back
    }
};

// The limit holds for each axis by itself, not for the distance: (-0.39, 0.39) is about 0.55 away
// and still snaps, while (0.1, 0.45) is nearer at about 0.46 and does not, because y alone is over
// 0.4.
TEST(PlacementBoard, APieceSnapsOnlyWithinPointFourOfItsOwnPlace) {
    struct Case {
        std::string name;
        const char* place;
        Vec2 off;
        bool snaps;
    };
    std::vector<Case> cases = {
        {"a hair inside on both", "K5a", {-0.39f, 0.39f}, true},
        {"inside on x, out on y", "K5a", {0.1f, 0.45f}, false},
        {"right over another piece's place", "K6a", {0.0f, 0.0f}, false},
    };
    // Just inside, exactly 0.4 from and just beyond the place, on each side.
    for (const test::EdgePoint& p : test::edgePoints({-0.4f, 0.4f, -0.4f, 0.4f}))
        cases.push_back({p.name, "K5a", p.at, p.inside});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, because a snap removes K5 and shows its place, which would
        // spoil the next case.
        Finale f;
        engine::Object& piece = f.object("K5");
        auto* handle = piece.behaviour<game::s6_Drag1>();
        ASSERT_NE(handle, nullptr);
        const engine::Vec3 place = f.object(c.place).position();
        // The piece is set down directly and the handle called by hand, so the offset is exactly
        // the one in the case, with no rounding from a finger's path. K5a is named even when the
        // piece lies over K6a: being on some other place must not count.
        piece.setPosition({place.x + c.off.x, place.y + c.off.y, 0.0f});
        handle->place_sprites("K5", "K5a");
        f.scene.t.frames(1);
        EXPECT_EQ(!f.exists("K5"), c.snaps);
        EXPECT_EQ(f.alpha("K5a"), c.snaps ? 1.0f : 0.0f);
        EXPECT_EQ(f.alpha("K6a"), 0.0f);
    }
}

TEST(PlacementBoard, APlaceShowsFaintlyOnlyWhileItsPieceIsHeld) {
    Finale f;
    const engine::Vec3 start = f.object("K9").position();
    const engine::Vec3 place = f.object("K9a").position();
    // A spot away from the place, with the finger left down, so the checks below see the held
    // state and not a snap.
    f.dragTo("K9", {3.5f, 2.5f});
    EXPECT_FLOAT_EQ(f.alpha("K9a"), 0.3f);
    EXPECT_EQ(f.object("K9").sprite->sortingOrder, 200);
    EXPECT_EQ(f.object("Arrow").sprite->color, engine::Color::white(1.0f));
    EXPECT_NEAR(f.at("Arrow").x, place.x, 1e-4f);
    // The arrow moves up and down while it shows, so its height is checked with a tolerance of
    // 0.21 around 0.75 above the place; x does not move and is checked tightly.
    EXPECT_NEAR(f.at("Arrow").y, place.y + 0.75f, 0.21f) << "0.75 above the place, bobbing";
    f.scene.releaseAndGlideHome();
    EXPECT_EQ(f.alpha("K9a"), 0.0f);
    // Compared exactly: the piece must return to its very starting position, not merely near it,
    // and its sorting order drops from 200 back to 5.
    EXPECT_EQ(f.object("K9").position(), start);
    EXPECT_EQ(f.object("K9").sprite->sortingOrder, 5);
    EXPECT_EQ(f.object("Arrow").sprite->color, engine::Color::white(0.0f));
}

TEST(PlacementBoard, TheTwelfthPieceStartsTheTableOnce) {
    Finale f;
    for (int n = 1; n <= 11; ++n) f.placePiece(n);
    // The count runs up to 11 and is back at 0 once the twelfth piece is placed, so 12 is never
    // seen here. The log line tells that the board was finished.
    EXPECT_EQ(game::s6_Drag1::count(*f.scene.t), 11);
    EXPECT_EQ(f.logged(" DONE  ... "), 0);
    f.placePiece(12);
    EXPECT_EQ(game::s6_Drag1::count(*f.scene.t), 0);
    EXPECT_EQ(f.logged(" DONE  ... "), 1);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_FALSE(f.exists("K" + std::to_string(n)));
        EXPECT_EQ(f.alpha("K" + std::to_string(n) + "a"), 1.0f);
    }
    // Just longer than the 0.2 s pause before the first turn. The turn is kept both in the level
    // and in the GameManager, and the two have to agree.
    f.scene.t.seconds(0.25);
    EXPECT_EQ(f.level().counterw, 1);
    EXPECT_EQ(game::GameManager::Instance(*f.scene.t).Counterw, 1);
    // Leaves the finished board running for a while: finishing is a single event, not something
    // repeated on later frames.
    f.scene.t.seconds(3.0);
    EXPECT_EQ(f.logged(" DONE  ... "), 1);
}

TEST(TableSetting, AnItemShowsAtItsTurnAndIsDraggableOnlyOnceTheHandHasArrived) {
    Finale f;
    f.fillTheBoard();
    f.scene.t.seconds(0.2);  // Step20's pause: the first turn begins
    EXPECT_EQ(f.alpha("item1"), 1.0f);
    EXPECT_EQ(f.alpha("item2"), 0.0f);
    // An item can be dragged exactly while it carries a Level5Drag, so the presence of that
    // behaviour is what the test looks for.
    const auto draggable = [&](const char* item) {
        return f.object(item).behaviour<game::Level5Drag>() != nullptr;
    };
    f.scene.t.seconds(0.8);
    EXPECT_FALSE(draggable("item1"));
    f.scene.drag(f.scene.pointOf("item1"), {0.0f, -1.2f}, 6);  // the hand is still coming
    f.scene.release();
    // The parent tells whether an item was placed: it rides under "hand" until it drops, then
    // belongs to "Level5".
    EXPECT_EQ(f.object("item1").parent()->name(), "hand") << "not placed before its time";
    // 0.8 and 0.15 s make only 0.95 s of the turn's first second; the frames spent on the drag in
    // between carry it past the end.
    f.scene.t.seconds(0.15);
    EXPECT_TRUE(draggable("item1"));
    EXPECT_FALSE(draggable("item2"));
}

// Without the hand the table is still set, each item at its turn, and the broken scene is told
// once.
TEST(TableSetting, WithoutTheHandTheItemsStillComeAndTheSceneIsToldOnce) {
    Finale f;
    for (int n = 1; n <= game::Level5::kItems; ++n)  // the items ride in the hand: keep them
        f.scene.t->world().setParent(f.object("item" + std::to_string(n)), nullptr);
    // Comes after the items are detached, as destroying the hand would take its children along.
    f.scene.t->world().destroy(f.object("hand"));
    f.fillTheBoard();
    // Covers the 0.2 s pause but not the second an arriving hand would take, so the item has to be
    // draggable as soon as its turn begins.
    f.scene.t.seconds(0.3);
    ASSERT_NE(f.object("item1").behaviour<game::Level5Drag>(), nullptr) << "at once, with no hand";
    f.dragTo("item1", {0.0f, -1.2f});
    f.scene.release();
    // Two frames are enough for the next turn, as no hand has to go back first. By now two turns
    // have come without it, yet the message below is expected once.
    f.scene.t.frames(2);
    EXPECT_NE(f.object("item2").behaviour<game::Level5Drag>(), nullptr);
    EXPECT_EQ(f.logged("Level5: no \"hand\"; the items come without it"), 1);
}

TEST(TableSetting, AnItemLandsTheMomentItEntersTheTableWhileTheFingerMoves) {
    Finale f;
    f.fillTheBoard();
    f.scene.t.seconds(1.3);
    const Vec2 grab = f.scene.pointOf("item1");
    const Vec2 held{f.at("item1").x - grab.x, f.at("item1").y - grab.y};  // the grab offset
    f.scene.t.down(grab.x, grab.y);
    f.scene.t.frames(1);
    // Towards the table's far side in small steps; the drop comes on the first step inside.
    bool landed = false;
    // Moves the finger in 40 equal parts from the grab point to (-2, -1.5) and stops at the
    // landing. Step 20, for example, is halfway.
    for (int step = 1; step <= 40 && !landed; ++step) {
        const float x = grab.x + (-2.0f - grab.x) * static_cast<float>(step) / 40.0f;
        const float y = grab.y + (-1.5f - grab.y) * static_cast<float>(step) / 40.0f;
        f.scene.t.move(x, y);
        // Worked out from the finger and the grab offset before the frame runs, since a landed
        // item jumps to its place and its position no longer tells where it was held. Comparing on
        // every step catches a drop that comes too early as well as one that comes too late.
        const bool inside = onTheTable(x + held.x, y + held.y);
        f.scene.t.frames(1);
        landed = f.object("item1").parent()->name() == "Level5";
        EXPECT_EQ(landed, inside) << "step " << step;
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(f.object("item1").localPosition(), (engine::Vec3{1.26f, -1.54f, 0.0f}));
    EXPECT_EQ(f.object("item1").sprite->sortingOrder, 6);
    EXPECT_TRUE(f.object("task2").audio->isPlaying());
    // This point is outside kTable, so an item still tied to the finger would be pulled off the
    // table.
    f.scene.t.move(-3.5f, -2.5f);  // the finger goes on; the placed item stays
    f.scene.t.frames(3);
    f.scene.release();
    EXPECT_EQ(f.object("item1").localPosition(), (engine::Vec3{1.26f, -1.54f, 0.0f}));
}

TEST(TableSetting, AfterTheSixthItemTheButtonsComeInsteadOfASeventhTurn) {
    Finale f;
    f.fillTheBoard();
    f.scene.t.seconds(0.2);
    for (int n = 1; n <= 6; ++n) f.setItem(n);
    f.scene.t.seconds(0.1);
    // After the sixth item both counters return to 0 instead of going on to 7.
    EXPECT_EQ(f.level().counterw, 0);
    EXPECT_EQ(game::GameManager::Instance(*f.scene.t).Counterw, 0);
    for (int n = 1; n <= 6; ++n) {
        const std::string item = "item" + std::to_string(n);
        const Place& place = kPlaces.at(item);
        EXPECT_EQ(f.object(item).parent()->name(), "Level5") << item;
        EXPECT_EQ(f.object(item).localPosition(), place.local) << item;
        EXPECT_EQ(f.object(item).sprite->sortingOrder, place.sortingOrder) << item;
    }
    for (const char* button : {"Home", "Reply", "Rate"})
        EXPECT_TRUE(f.object(button).tapButton->enabled);
    // Gives the buttons time to reach their resting places before their positions are compared.
    f.scene.t.seconds(2.1);
    for (const auto& b : game::Level5::kEndButtons) {
        EXPECT_NEAR(f.at(b.name).x, b.at.x, 1e-4f) << b.name;
        EXPECT_NEAR(f.at(b.name).y, b.at.y, 1e-4f) << b.name;
        // Where they rest they hide nothing the child filled: no place of the board, no item
        // on the table.
        const engine::Aabb button = *engine::spriteBox(f.object(b.name));
        std::vector<std::string> filled;
        for (int k = 1; k <= game::Level5::kPieces; ++k)
            filled.push_back("K" + std::to_string(k) + "a");
        for (int n = 1; n <= game::Level5::kItems; ++n)
            filled.push_back("item" + std::to_string(n));
        for (const std::string& thing : filled) {
            const engine::Aabb box = *engine::spriteBox(f.object(thing));
            // The other box takes the button's own depth range, so only x and y decide: two
            // sprites at different depths would otherwise count as apart although one covers the
            // other on screen.
            EXPECT_FALSE(button.overlaps(
                {{box.min.x, box.min.y, button.min.z}, {box.max.x, box.max.y, button.max.z}}))
                << b.name << " over " << thing;
        }
    }
    EXPECT_NEAR(f.at("hand").x, 10.9f, 1e-4f) << "the hand does not come back";
}

// The table at its bounds, each item alone in its turn.
struct TableBox : ::testing::Test {
    // Sets the turn separately from the item, so that a mismatch can be tried: item 1 in turn 2
    // must stay in the hand even at a point well inside the table.
    static bool lands(int item, int turn, Vec2 at) {
        return test::HeldAt<game::Level5Drag, game::Level5>(
                   "item" + std::to_string(item), at,
                   [turn](engine::Engine& e) { game::GameManager::Instance(e).Counterw = turn; })
            .landed();
    }
};

TEST_F(TableBox, TheItemOfTheTurnLandsOnlyStrictlyInsideTheTable) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        test::expectActsOnlyInside(kTable, [&](Vec2 at) { return lands(n, n, at); });
    }
    EXPECT_FALSE(lands(1, 2, {0.0f, -1.2f})) << "not its turn";
}

TEST(TableSetting, HomeLeadsToTheMenuReplyToTheIntroAndRateToTheStorePage) {
    struct Case {
        const char* button;
        int sceneNumber;
    };
    for (const Case& c : {Case{"Home", 0}, Case{"Reply", 1}}) {
        SCOPED_TRACE(c.button);
        Finale f;
        // Brings the buttons in directly, without filling the board and setting the table first.
        f.level().BtnsCome();
        f.scene.t.seconds(2.1);
        // Set to a value neither button leads to, so the 0 or 1 checked after the tap can only
        // have been written by it.
        game::GameManager::Instance(*f.scene.t).sceneNumber = 12;
        f.scene.tap(c.button);
        EXPECT_EQ(game::GameManager::Instance(*f.scene.t).sceneNumber, c.sceneNumber);
        // Either outcome shows that scene 3 was asked for: it is active, or the engine logged once
        // that it has no scene with that index.
        EXPECT_TRUE(f.scene.t->scenes().activeIndex() == 3 ||
                    f.logged("scene load failed: no scene with build index 3") == 1)
            << "through the loading scene";
    }
    Finale f;
    f.level().BtnsCome();
    f.scene.t.seconds(2.1);
    f.scene.tap("Rate");
    EXPECT_TRUE(f.platform.opened.empty()) << "a grown-up first";
    test::passGate(f.scene);
    EXPECT_EQ(f.platform.opened, std::vector<std::string>{f.level().storePage});
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(f.level().storePage.rfind("https://", 0), 0u);
    EXPECT_EQ(f.scene.t->scenes().activeIndex(), 12) << "the scene stays";
}

}  // namespace

// ---- the whole finale through the real game, as a player's walkthrough reaches it ----

TEST(TableSetting, WalkthroughFillsTheBoardSetsTheTableAndReplyGoesBackToTheIntro) {
    test::Walkthrough w(12, "Level5", "tap Reply");
    const test::Walkthrough::Run run = w.play();
    const test::Dump& ready = run.beforeNext;
    for (int n = 1; n <= 12; ++n) {
        const std::string piece = "K" + std::to_string(n);
        // A placed piece is gone altogether, so its absence is checked, and its place must be
        // fully opaque instead.
        EXPECT_FALSE(ready.has(piece)) << piece << " was placed";
        EXPECT_EQ(ready.object(piece + "a")["sprite"]["color"][3], 1.0) << piece;
    }
    for (int n = 1; n <= 6; ++n) {
        const std::string item = "item" + std::to_string(n);
        const auto& o = ready.object(item);
        const Place& place = kPlaces.at(item);
        EXPECT_EQ(o["parent"], "Level5") << item;
        EXPECT_FLOAT_EQ(o["localPosition"][0].get<float>(), place.local.x) << item;
        EXPECT_FLOAT_EQ(o["localPosition"][1].get<float>(), place.local.y) << item;
        for (const auto& b : o["behaviours"]) EXPECT_NE(b, "Level5Drag") << item;
    }
    EXPECT_EQ(ready.gameManager()["Counterw"], 0);
    for (const auto& b : game::Level5::kEndButtons) {
        const auto& o = ready.object(b.name);
        EXPECT_FLOAT_EQ(o["position"][0].get<float>(), b.at.x) << b.name;
        EXPECT_FLOAT_EQ(o["position"][1].get<float>(), b.at.y) << b.name;
        EXPECT_TRUE(o["button"]["enabled"]) << b.name;
    }

    // 1 is the same scene number that the tap on "Reply" sets in the test above.
    EXPECT_TRUE(test::leftFor(run.end, 1)) << "Reply starts again from the intro";
}
