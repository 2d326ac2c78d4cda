// The utensil mini-game in its own scene: utensils taken into the tray in any order, the end
// scheduled once, let go outside, let go in the tray; and the walkthrough through the real game.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/Bounds.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "kit/NumberedName.h"
#include "kit/drag/DragSteps.h"
#include "kit/drag/ScaleBtnEffect.h"
#include "levels/MiniGame/MiniGame.h"
#include "levels/MiniGame/MiniGameDrag.h"
#include "support/GameRun.h"
#include "support/GameScene.h"
#include "support/Walkthrough.h"

namespace {

using game::numberedName;

constexpr engine::Vec2 kTray{-2.5f, -0.8f};

struct MiniGameScene : ::testing::Test {
    test::GameScene scene{9};
    game::GameManager& gm = game::GameManager::Instance(*scene.t);

    void SetUp() override {
        gm.uten = 5;           // whatever an earlier visit left
        scene.t.seconds(0.8);  // 0.2 s to SettingUtensil, 0.5 s more to AddDrag1
    }
    engine::Object& utensil(int i) { return scene.object(numberedName("utensil", i)); }
    void dropInTray(int i) {
        scene.drag(numberedName("utensil", i), kTray, 6);
        scene.release();
    }
    game::MiniGame& game() { return *scene.object("MiniGame").behaviour<game::MiniGame>(); }
};

TEST_F(MiniGameScene, AllNineBecomeDraggableAndPulse) {
    EXPECT_EQ(gm.uten, 0) << "reset when the scene starts";
    EXPECT_EQ(gm.Counter, 1);
    EXPECT_EQ(game().counter, 1);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_NE(utensil(i).behaviour<game::MiniGameDrag>(), nullptr) << i;
        EXPECT_NE(utensil(i).behaviour<game::ScaleBtnEffect>(), nullptr) << i;
        EXPECT_EQ(scene.t->tweens().count(utensil(i)), 1) << i;
    }
}

TEST_F(MiniGameScene, UtensilsGoInInAnyOrderAndTheNinthBringsNextOnce) {
    const std::array<int, 9> order{7, 2, 9, 4, 1, 8, 3, 6, 5};
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        SCOPED_TRACE(i);
        engine::Object& u = utensil(i);
        dropInTray(i);
        EXPECT_EQ(u.tag(), "Untagged");
        EXPECT_FALSE(u.collider->enabled);
        EXPECT_EQ(u.behaviour<game::MiniGameDrag>(), nullptr);
        EXPECT_EQ(u.behaviour<game::ScaleBtnEffect>(), nullptr);
        EXPECT_EQ(u.sprite->sortingOrder, 100) << "it keeps the held order";
        if (k + 1 < order.size()) {
            EXPECT_EQ(gm.uten, static_cast<int>(k + 1));
            EXPECT_FALSE(game().ch);
        }
    }
    EXPECT_EQ(gm.uten, 0) << "handled: the count starts again";
    EXPECT_TRUE(game().ch);
    EXPECT_EQ(scene.object("Arrow").sprite->color.a, 0.0f) << "nothing is left to bring";
    engine::Object& next = scene.object("Next");
    const engine::Vec3 parked = next.position();
    scene.t.seconds(3.4);
    EXPECT_EQ(next.position().x, parked.x);
    EXPECT_FALSE(next.tapButton->enabled);
    scene.t.seconds(1.3);
    EXPECT_NEAR(next.position().x, 3.41664f, 1e-4f) << "3.99, moved 0.6 inside the edge";
    EXPECT_NEAR(next.position().y, 0.73f, 1e-4f);
    EXPECT_TRUE(next.tapButton->enabled);
    EXPECT_EQ(scene.t->scheduler().pendingInvokes(), 0u) << "scheduled once";
    for (int i = 1; i <= 9; ++i) {
        const engine::Vec3 slot = scene.object(numberedName("utensil", i) + "a").position();
        EXPECT_NEAR(utensil(i).position().x, slot.x, 1e-4f) << i;
        EXPECT_NEAR(utensil(i).position().y, slot.y, 1e-4f) << i;
        EXPECT_FLOAT_EQ(utensil(i).localScale().x, 1.0f) << i;
    }
    scene.tap("Next");
    EXPECT_EQ(gm.sceneNumber, 10);
}

TEST_F(MiniGameScene, LetGoOutsideTheTrayItGoesBackAndPulsesAgain) {
    engine::Object& u = utensil(3);
    const engine::Vec3 start = u.position();
    scene.drag("utensil3", {0.5f, 1.5f}, 6);
    EXPECT_EQ(u.sprite->sortingOrder, 100);
    EXPECT_EQ(scene.object("Arrow").sprite->color, engine::Color::white(1.0f));
    EXPECT_NEAR(scene.object("Arrow").position().x, -2.5f, 1e-4f);
    const float held = u.localScale().x;
    scene.t.seconds(0.2);
    EXPECT_FLOAT_EQ(u.localScale().x, held) << "the pulse waits while it is held";
    scene.releaseAndGlideHome();
    EXPECT_EQ(u.position(), start);
    EXPECT_EQ(u.sprite->sortingOrder, 10);
    EXPECT_EQ(scene.object("Arrow").sprite->color, engine::Color::white(0.0f));
    scene.t.seconds(0.2);
    EXPECT_NE(u.localScale().x, held) << "pulsing again";
    EXPECT_EQ(gm.uten, 0);
}

// The tray hears of an arriving utensil at the physics step, which not every frame has: one let
// go over the tray before that step is still taken in, and never sent back or set pulsing.
TEST_F(MiniGameScene, OneLetGoOverTheTrayInTheSameFrameStaysThere) {
    engine::Object& u = utensil(5);
    const engine::Vec2 from = scene.pointOf("utensil5");
    scene.t.down(from.x, from.y);
    scene.t.frames(1);
    const float held = u.localScale().x;
    scene.t.move(kTray.x, kTray.y);
    scene.t.frames(1, 0.001f);  // the drag frame: too short for a physics step
    scene.t.up(kTray.x, kTray.y);
    scene.t.frames(1, 0.001f);  // the release, still before any physics step
    EXPECT_EQ(gm.uten, 1);
    EXPECT_EQ(u.behaviour<game::MiniGameDrag>(), nullptr);
    EXPECT_NEAR(u.position().x, kTray.x, 1e-4f) << "not sent back";
    EXPECT_FLOAT_EQ(u.localScale().x, held) << "not pulsing";
    scene.t.seconds(2.1);
    EXPECT_NEAR(u.position().x, scene.object("utensil5a").position().x, 1e-4f);
    EXPECT_FLOAT_EQ(u.localScale().x, 1.0f);
    scene.t.seconds(0.5);
    EXPECT_FLOAT_EQ(u.localScale().x, 1.0f) << "and it stays still";
    EXPECT_EQ(gm.uten, 1) << "counted once";
}

// A utensil whose slot marker is missing still counts (the game must not stall), stays where it
// was let go, and the broken scene is told.
TEST_F(MiniGameScene, AUtensilWithoutItsSlotMarkerCountsStaysAndIsTold) {
    scene.t->world().destroy(scene.object("utensil2a"));
    scene.t.frames(1);
    const int before = gm.uten;
    dropInTray(2);
    const engine::Vec3 caught = utensil(2).position();
    scene.t.seconds(2.1);
    EXPECT_EQ(gm.uten, before + 1);
    EXPECT_EQ(utensil(2).position(), caught) << "no slot to glide to";
    EXPECT_EQ(utensil(2).behaviour<game::MiniGameDrag>(), nullptr) << "taken all the same";
    const auto& log = scene.t->log().lines();
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "UtensilColliderS: no slot marker \"utensil2a\"; utensil2 stays where it "
                         "was let go"),
              1);
}

// The tray takes a utensil as soon as its grab area touches the tray's area, so a utensil let go
// a little beside the tray, its picture still outside, is caught: kind to a child's drop. Its
// edge is the grab area's edge (0.01 inside: taken; 0.01 short: sent back).
TEST_F(MiniGameScene, TheTrayTakesAUtensilWhoseGrabAreaJustReachesIt) {
    const engine::Aabb tray = engine::Physics::worldBox(scene.object("UtensilCollider"));
    struct Case {
        int utensil;
        float reach;  // how far its grab area's left edge comes over the tray's right edge
        bool taken;
    };
    for (const Case c : {Case{1, 0.01f, true}, Case{3, -0.01f, false}}) {
        SCOPED_TRACE(c.utensil);
        engine::Object& u = utensil(c.utensil);
        const engine::Vec3 pos = u.position();
        const engine::Aabb grab = engine::Physics::worldBox(u);
        EXPECT_GE(grab.max.x - grab.min.x, 0.9f) << "a grab area for small fingers";
        const float x = tray.max.x - c.reach + (pos.x - grab.min.x);
        if (c.taken) {  // kinder than the picture: its own left edge is still well beside the tray
            const float pictureLeft = x + (engine::spriteBox(u)->min.x - pos.x);
            EXPECT_GE(pictureLeft - tray.max.x, 0.15f);
        }
        const int before = gm.uten;
        const engine::Vec2 finger = scene.pointOf(numberedName("utensil", c.utensil));
        scene.drag(finger, {finger.x + x - pos.x, finger.y + kTray.y - pos.y}, 6);
        scene.t.seconds(0.05);  // a physics step or two over the tray
        scene.release();
        EXPECT_EQ(gm.uten, before + (c.taken ? 1 : 0));
        EXPECT_EQ(u.behaviour<game::MiniGameDrag>() == nullptr, c.taken);
        if (!c.taken) {
            scene.t.seconds(game::drag::kGlideHome);
            EXPECT_EQ(u.position(), pos) << "sent back where it lay";
        }
    }
}

// The walkthrough through the real game: all nine in their slots, then "Next".
TEST(MiniGameWalkthrough, SortsAllNineAndGoesOnToTheCleaning) {
    test::Walkthrough w(9, "MiniGame");
    const test::Walkthrough::Run run = w.play();
    const test::Dump& dump = run.beforeNext;
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        const auto& u = dump.object(numberedName("utensil", i));
        const auto& slot = dump.object(numberedName("utensil", i) + "a");
        EXPECT_EQ(u["tag"], "Untagged");
        EXPECT_EQ(u["behaviours"], nlohmann::json::array());
        EXPECT_EQ(u["collider"]["enabled"], false);
        EXPECT_NEAR(u["position"][0].get<float>(), slot["position"][0].get<float>(), 1e-4f);
        EXPECT_NEAR(u["position"][1].get<float>(), slot["position"][1].get<float>(), 1e-4f);
    }
    EXPECT_EQ(dump.json()["scene"]["name"], "MiniGame");
    EXPECT_EQ(dump.object("Next")["button"]["enabled"], true);
    // Tapping "Next" asks for the loading scene with the cleaning scene to follow.
    EXPECT_TRUE(test::leftFor(run.end, 10));
}

}  // namespace
