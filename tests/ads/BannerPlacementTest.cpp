// No banner lies within half a unit of anything a child taps or drags, in any scene of the game:
// the top banner against every button, collider and tap button (shown or not yet), and against
// the places where the board's pieces end up; the big banner of the loading screens the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Bounds.h"
#include "engine/Physics.h"
#include "kit/HoldButton.h"
#include "support/GameScene.h"

namespace {

constexpr float kClearance = 0.5f;

float gap(const engine::Aabb& a, const engine::Aabb& b) {
    const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
    const float dy = std::max({0.0f, a.min.y - b.max.y, b.min.y - a.max.y});
    return std::hypot(dx, dy);
}

// The ads themselves and the parents' gate lie over every scene; they are not the scene's.
bool overTheScene(const engine::Object& o) {
    for (const engine::Object* p = &o; p != nullptr; p = p->parent())
        if (p->name() == "AdNetworks" || p->name() == "ParentGate") return true;
    return false;
}

// Where a finger lands on the object, if it takes one: a button that does something when tapped
// or held (a panel's press catcher does nothing), a collider, a tap button.
std::optional<engine::Aabb> fingerBox(const engine::Object& o) {
    if (o.uiRect && o.button) {
        if (o.button->onClick.empty() && o.behaviour<game::HoldButton>() == nullptr)
            return std::nullopt;
        return engine::uiBox(o);
    }
    if (o.collider) return engine::Physics::worldBox(o);
    if (o.tapButton && o.sprite) return engine::spriteBox(o);
    return std::nullopt;
}

TEST(BannerPlacement, EveryScenesButtonsAndDragsStayHalfAUnitFromTheBanners) {
    test::GameScene s{0};
    s.t.seconds(2.5);  // the banners have loaded
    const engine::Object* top = s.t->find("AdBanner1");
    ASSERT_NE(top, nullptr);
    const engine::Aabb topBanner = *engine::uiBox(*top);
    const std::vector<engine::Object*> big = s.t->world().findAll("AdBigBanner1");
    ASSERT_EQ(big.size(), 1u);
    const engine::Aabb bigBanner = *engine::uiBox(*big[0]);  // shown on the loading screens

    for (int index = 0; index <= 12; ++index) {
        const engine::SceneEntry* entry = s.t->scenes().entry(index);
        ASSERT_NE(entry, nullptr);
        SCOPED_TRACE(entry->name);
        ASSERT_TRUE(s.t->scenes().loadNow(*entry));
        s.t.frames(2);  // a level's home button
        auto check = [&](const std::string& what, const engine::Aabb& box) {
            EXPECT_GE(gap(box, topBanner), kClearance - 1e-4f) << what << " under the top banner";
            if (entry->name == "LoadingS") {
                EXPECT_GE(gap(box, bigBanner), kClearance - 1e-4f) << what << " by the big banner";
            }
        };
        s.t->world().forEach([&](engine::Object& o) {
            if (o.persistent() || overTheScene(o)) return;
            const auto box = fingerBox(o);
            if (!box) return;
            check(o.name(), *box);
            // A board piece ends on its place (its name and "a"), where the finger takes it.
            for (engine::Object* place : s.t->world().findAll(o.name() + "a")) {
                const engine::Vec3 d = place->position() - o.position();
                check(o.name() + " on " + place->name(),
                      {{box->min.x + d.x, box->min.y + d.y, box->min.z},
                       {box->max.x + d.x, box->max.y + d.y, box->max.z}});
            }
        });
    }
}

}  // namespace
