// Panels hold every tap: while the parents' gate, the parents' corner, its privacy text, its
// "Are you sure?" step, the exit pop-up, "Leave this level?" or an ad shows, a press on anything
// of the scene beneath or beside it reaches nothing.

#include <gtest/gtest.h>

#include <functional>

#include "engine/Application.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Pointer.h"
#include "engine/World.h"
#include "flow/BackKey.h"
#include "flow/GameManager.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"

namespace {

bool inside(const engine::Object& o, const engine::Object& panel) {
    for (const engine::Object* p = &o; p != nullptr; p = p->parent())
        if (p == &panel) return true;
    return false;
}

// Makes the object take a press if it is something a finger can press at all, whatever the scene
// switched off meanwhile (the menu turns its own buttons off under its pop-ups): the panel alone
// must hold the press. False for what no press can reach.
bool letTakePresses(engine::Object& o) {
    if (o.uiRect) {
        if (!o.button) return false;
        o.button->enabled = o.button->interactable = true;
        return true;
    }
    if (o.collider) o.collider->enabled = true;
    if (o.tapButton) o.tapButton->enabled = true;
    return o.collider || o.tapButton;
}

struct Panels : ::testing::Test {
    static void hold(test::GameScene& s, const std::string& name) {
        const engine::Vec2 p = s.pointOf(name);
        s.t.down(p.x, p.y);
        s.t.seconds(1.6);
        s.t.up(p.x, p.y);
        s.t.frames(1);
    }
};

TEST_F(Panels, NothingBeneathAShownPanelTakesAPress) {
    const struct {
        const char* what;
        int scene;
        std::function<void(test::GameScene&)> open;
        const char* panel;  // the object whose own objects may still be pressed
    } cases[] = {
        {"the parents' gate", 0, [](test::GameScene& s) { s.tap("Rate"); }, "ParentGate"},
        {"the parents' corner", 0,
         [](test::GameScene& s) {
             s.tap("ParentsButton");
             test::passGate(s);
         },
         "ParentsCorner"},
        {"the corner's privacy text", 0,
         [](test::GameScene& s) {
             s.tap("ParentsButton");
             test::passGate(s);
             s.tap("CornerPrivacy");
         },
         "Policy"},
        {"the corner's sure step", 0,
         [](test::GameScene& s) {
             s.tap("ParentsButton");
             test::passGate(s);
             s.tap("CornerForget");
         },
         "CornerSure"},
        {"the exit pop-up", 0,
         [](test::GameScene& s) {
             s.t->app().pressBackKey();
             s.t.seconds(1.6);
         },
         "pop"},
        {"Leave this level?", 4, [](test::GameScene& s) { hold(s, game::BackKey::kHomeButton); },
         "LeaveLevel"},
        {"the gate over the selection", 2, [](test::GameScene& s) { s.tap("RewardLevel3"); },
         "ParentGate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameScene s(c.scene);
        s.t.seconds(0.5);
        c.open(s);
        const engine::Object* panel = s.t->find(c.panel);
        ASSERT_NE(panel, nullptr);
        int pressed = 0;
        s.t->world().forEachActive([&](engine::Object& o) {
            if (o.destroyPending() || inside(o, *panel) || !letTakePresses(o)) return;
            const engine::Vec3 at = engine::pressPoint(o);
            if (std::abs(at.x) > 4.5f || std::abs(at.y) > 3.0f) return;  // parked off screen
            const engine::Vec3 screen = s.t->camera().worldToScreen(at);
            const engine::Object* hit = s.t->pointer().hitTest({screen.x, screen.y});
            EXPECT_TRUE(hit == nullptr || inside(*hit, *panel))
                << o.name() << " took the press as " << hit->name();
            ++pressed;
        });
        EXPECT_GT(pressed, 2) << "there was something beneath";
    }
}

// The two that let taps through before: a tap on the privacy text over "Start again", and a
// tap just below the privacy text's close button, on the corner's panel.
TEST_F(Panels, ThePrivacyTextOverTheCornerHoldsItsTaps) {
    test::GameScene s(0);
    s.t.seconds(0.5);
    s.tap("ParentsButton");
    test::passGate(s);
    s.tap("CornerPrivacy");
    const engine::Vec2 close = s.pointOf("CloseBtns");
    for (engine::Vec2 at : {s.pointOf("CornerStartAgain"), engine::Vec2{close.x, close.y - 0.6f}}) {
        s.t.down(at.x, at.y);
        s.t.frames(1);
        s.t.up(at.x, at.y);
        s.t.frames(1);
    }
    EXPECT_EQ(s.t->find("CornerSure"), nullptr) << "no \"Start again?\" behind it";
    EXPECT_NE(s.t->find("PolicyText"), nullptr);
    s.tap("CloseBtns");
    EXPECT_NE(s.t->find("CornerMusic"), nullptr) << "the corner is still there";
}

// A full-screen ad pauses the game: its presses go to the ad, and only its close button ends it.
TEST_F(Panels, AnAdTakesEveryPressAndOpensNothing) {
    test::GameScene s(0);
    s.t.seconds(2.5);
    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(5)));  // level 1's end
    s.t.frames(1);
    game::leaveSceneTo(*s.t, game::BuildIndex::LevelSelection);
    s.t.seconds(2.1);
    ASSERT_TRUE(s.t->paused());
    for (const char* beneath : {"LoadingFill", "LoadingBar"}) {
        if (s.t->find(beneath) == nullptr) continue;
        const engine::Vec3 at = engine::pressPoint(*s.t->find(beneath));
        s.t.down(at.x, at.y);
        s.t.frames(1);
        s.t.up(at.x, at.y);
        s.t.frames(1);
    }
    EXPECT_TRUE(s.t->paused());
    EXPECT_TRUE(s.t->app().openedUrls().empty());
}

}  // namespace
