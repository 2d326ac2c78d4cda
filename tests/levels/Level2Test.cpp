// The trash level in its own scene: pieces dropped into the bin in any order, the end at exactly
// nine children of the bin, the "trash"-tagged object that is not a piece, and the walkthrough.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "levels/Level2/Level2Drag.h"
#include "support/EdgePoints.h"
#include "support/GameScene.h"
#include "support/HeldAt.h"
#include "support/Walkthrough.h"

namespace {

constexpr int kScene = 6;
// Well within the box that the bin test at the end of the file spells out, x from 1.5 to 3.6 and y
// from -1.12 to 1.1.
constexpr engine::Vec2 kIntoTheBin{2.5f, 0.3f};

std::string piece(int i) {
    return "trash" + std::to_string(i);
}

// The scene a moment after its start, when the pieces have become draggable.
struct TrashScene : test::GameScene {
    TrashScene() : GameScene(kScene) { t.seconds(0.25); }
    bool nextIsIn() { return object("Next").tapButton->enabled; }
    // The piece is expected to be a child of the bin by the time this returns; callers check the
    // parent and the child count without running another frame. Sinking to its final place takes
    // longer.
    void dropInBin(const std::string& name) {
        drag(name, kIntoTheBin, 4);
        release();
    }
};

TEST(Trash, TheLevelEndsWhenTheBinHoldsTheNinePiecesAndNothingElse) {
    struct Case {
        const char* what;
        bool extraChild;
    };
    // The lid is a tenth child that is no piece. With it the bin already holds nine children after
    // eight drops, and "Next" must still stay out then, as well as after the ninth piece makes
    // ten.
    for (const Case c : {Case{"nine pieces", false}, Case{"nine pieces and a lid", true}}) {
        SCOPED_TRACE(c.what);
        TrashScene s;
        engine::Object& bin = s.object("dustbin");
        if (c.extraChild) s.t->world().create("lid", &bin);
        for (int i : {5, 1, 9, 3, 7, 2, 8, 4}) s.dropInBin(piece(i));  // any order
        s.t.frames(2);
        EXPECT_FALSE(s.nextIsIn()) << "one piece is still on the floor";
        s.dropInBin(piece(6));
        // No frame runs between the last drop and these checks, so the ending has to happen with
        // the drop itself and not on a later update.
        EXPECT_EQ(bin.children().size(), c.extraChild ? 10u : 9u);
        EXPECT_EQ(s.nextIsIn(), !c.extraChild);
        EXPECT_GT(s.object(piece(6)).localPosition().y, 1.0f) << "the end comes before it sinks";
        ASSERT_NE(s.object("particle1").particles(), nullptr);
        EXPECT_EQ(s.object("particle1").particles()->isPlaying(), !c.extraChild);
        // Long enough for the last piece to finish sinking. The resting place is checked in both
        // cases, so a piece settles and loses its collider whether or not the level ended.
        s.t.seconds(3.5);
        for (int i = 1; i <= 9; ++i) {
            const engine::Object& p = s.object(piece(i));
            EXPECT_EQ(p.parent(), &bin) << piece(i);
            EXPECT_FLOAT_EQ(p.localPosition().x, 0.03f) << piece(i);
            EXPECT_FLOAT_EQ(p.localPosition().y, 0.21f) << piece(i);
            EXPECT_FALSE(p.collider.has_value()) << piece(i);
        }
        const auto& log = s.t->log().lines();
        // One line for each landed piece, although each drag lasts four frames; the lid adds none.
        EXPECT_EQ(std::count(log.begin(), log.end(), "in req"), 9);
    }
}

TEST(Trash, APieceLetGoOutsideTheBinGoesBackAndADroppedOneNoLongerReacts) {
    TrashScene s;
    engine::Object& banana = s.object("trash1");
    const engine::Vec3 start = banana.position();
    // The height 0.0 lies inside the box, so only x, 0.1 short of the left edge at 1.5, keeps the
    // piece out.
    s.drag("trash1", {1.4f, 0.0f}, 4);  // just left of the bin's box
    EXPECT_EQ(banana.sprite->sortingOrder, 60);
    EXPECT_EQ(s.object("Arrow").sprite->color, engine::Color::white(1.0f));
    s.releaseAndGlideHome();
    EXPECT_EQ(banana.position(), start);
    EXPECT_EQ(banana.sprite->sortingOrder, 4);
    EXPECT_EQ(s.object("Arrow").sprite->color.a, 0.0f);

    // The same piece is used again, which also shows that going home leaves it draggable.
    s.dropInBin("trash1");
    ASSERT_EQ(banana.parent(), s.t->find("dustbin"));
    // Read right after the drop, so the press below aims at where the piece is now and not at its
    // final resting place.
    const engine::Vec3 inBin = banana.position();
    s.t.down(inBin.x, inBin.y);  // nothing there takes the finger any more
    s.t.frames(1);
    EXPECT_EQ(s.t->pointer().pressedObject(), nullptr);
    s.t.up(inBin.x, inBin.y);
    s.t.frames(1);
}

TEST(Trash, ATrashTaggedObjectThatIsNoPieceIsLiftedButNeverDropped) {
    TrashScene s;
    // It carries the tag and the drag behaviour of a real piece, but its name is not one of trash1
    // to trash9.
    engine::Object& junk = s.t->world().create("junk");
    junk.setTag("trash");
    junk.setPosition({-2.0f, 0.5f, 0});
    junk.sprite = engine::SpriteRenderer{.sprite = "trash1", .sortingOrder = 4};
    junk.collider = engine::BoxCollider{};
    junk.addBehaviour<game::Level2Drag>();
    s.t.frames(1);
    // Grabbed exactly at its own position, so there is no offset between finger and object, and
    // its x can be compared with the target's after the release.
    s.drag(engine::Vec2{-2.0f, 0.5f}, kIntoTheBin, 4);
    EXPECT_EQ(junk.sprite->sortingOrder, 60);
    EXPECT_FLOAT_EQ(s.object("Arrow").position().x, 2.4f);
    EXPECT_EQ(junk.parent(), nullptr);
    s.release();
    EXPECT_FLOAT_EQ(junk.position().x, kIntoTheBin.x) << "not sent back";
    EXPECT_EQ(junk.sprite->sortingOrder, 60);
    const auto& log = s.t->log().lines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "in req"), 0);
}

// The bin's box at its bounds, a piece alone: the first and the last piece's names.
TEST(TrashBin, APieceLandsOnlyStrictlyInsideTheBin) {
    // Each edge itself counts as outside: a piece held at x 1.5 must not land, one slightly to the
    // right of it must.
    for (const char* name : {"trash1", "trash9"}) {
        SCOPED_TRACE(name);
        test::expectActsOnlyInside({1.5f, 3.6f, -1.12f, 1.1f}, [&](engine::Vec2 at) {
            return test::HeldAt<game::Level2Drag>(name, at).landed();
        });
    }
}

TEST(TrashWalkthrough, EveryPieceEndsInTheBinAndNextLeadsToTheDishWashing) {
    test::Walkthrough w(kScene, "Level2");
    const test::Walkthrough::Run run = w.play();
    // The pieces are read from the dump taken before "Next" is pressed, the change of scene and
    // the log from the one at the end of the run.
    const test::Dump& before = run.beforeNext;
    for (int i = 1; i <= 9; ++i) {
        const auto& p = before.object(piece(i));
        EXPECT_EQ(p["parent"], "dustbin") << piece(i);
        EXPECT_NEAR(p["localPosition"][1].get<float>(), 0.21f, 1e-5) << piece(i);
        EXPECT_FALSE(p.contains("collider")) << piece(i);
    }
    EXPECT_TRUE(test::leftFor(run.end, 7));
    EXPECT_FALSE(run.end.logged("kuch")) << "this level opens nothing";
}

}  // namespace
