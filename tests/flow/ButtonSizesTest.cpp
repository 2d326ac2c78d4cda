// Every button a grown-up or a child taps is at least 0.8 units across, both ways: the buttons and
// tap buttons of every scene a child or a parent meets (whether shown yet or not), and those of
// the panels the game makes over any scene (the parents' gate, "Leave this level?", the home
// button of a level). What a child drags is held to 0.9 by the grab areas' own test.

#include <gtest/gtest.h>

#include <string>

#include "engine/Bounds.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "flow/BackKey.h"
#include "flow/LeaveLevel.h"
#include "flow/ParentGate.h"
#include "support/GameScene.h"

namespace {

constexpr float kLeast = 0.8f;

// What a finger presses to tap the object, if it is a button: its UI rectangle, or the box a
// world press hits (the collider, else the sprite).
std::optional<engine::Aabb> tapBox(const engine::Object& o) {
    if (o.uiRect && o.button) return engine::uiBox(o);
    if (!o.tapButton) return std::nullopt;
    if (o.collider) return engine::Physics::worldBox(o);
    if (o.sprite) return engine::spriteBox(o);
    return std::nullopt;
}

void expectAllBigEnough(engine::Engine& e) {
    e.world().forEach([](engine::Object& o) {
        if (o.destroyPending()) return;
        const auto box = tapBox(o);
        if (!box) return;
        const engine::Vec3 size = box->max - box->min;
        EXPECT_GE(std::min(size.x, size.y), kLeast - 1e-4f)
            << o.name() << " is " << size.x << " x " << size.y;
    });
}

class ButtonSizes : public ::testing::Test {};

TEST_F(ButtonSizes, EveryButtonOfEverySceneIsAtLeastPointEightAcross) {
    test::GameScene list(0);
    for (const engine::SceneEntry& entry : list.t->scenes().entries()) {
        if (entry.name == "Gallery" || entry.name == "DragTest") continue;  // not the game's
        SCOPED_TRACE(entry.name);
        test::GameScene s(entry.index);
        s.t.frames(2);  // a level's home button
        expectAllBigEnough(*s.t);
    }
}

TEST_F(ButtonSizes, ThePanelsMadeOverTheScenesToo) {
    test::GameScene s(4);
    s.t.frames(2);
    ASSERT_NE(s.t->find(game::BackKey::kHomeButton), nullptr);
    game::ParentGate::ask(*s.t, game::GatePurpose::StorePage, {});
    game::LeaveLevel::ask(*s.t);
    s.t.frames(1);
    ASSERT_NE(s.t->find("GateClose"), nullptr);
    ASSERT_NE(s.t->find("LeaveYes"), nullptr);
    expectAllBigEnough(*s.t);
}

}  // namespace
