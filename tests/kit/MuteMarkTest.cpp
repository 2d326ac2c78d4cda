// The mark that says the sound is off: shown in the view's top left corner for exactly as long
// as the player keeps the sound off, over any scene, and never in the way of a press.

#include "kit/MuteMark.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Bounds.h"
#include "support/GameScene.h"

namespace {

TEST(MuteMark, ShowsInTheCornerWhileTheSoundIsOffOverEveryScene) {
    test::GameScene s(0);  // the menu: the grown-ups' button below the corner stays clear
    s.t.frames(1);
    const auto mark = [&] { return s.t->find(game::MuteMark::kObject); };
    ASSERT_NE(mark(), nullptr);
    EXPECT_EQ(mark()->image->color.a, 0.0f);
    s.t->app().setSoundMuted(true);
    s.t.frames(1);
    EXPECT_EQ(mark()->image->color.a, 1.0f);
    const engine::Aabb box = *engine::uiBox(*mark());
    EXPECT_GT(box.min.x, -4.5f);
    EXPECT_LT(box.max.x, -3.5f);
    EXPECT_LT(box.max.y, 3.0f);
    EXPECT_GT(box.min.y, 2.0f);
    const engine::Vec3 at = s.t->camera().worldToScreen(mark()->position());
    EXPECT_EQ(s.t->pointer().hitTest({at.x, at.y}), nullptr)
        << "it takes no press, and covers nothing that does";

    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(2)));  // another scene: still there
    s.t.frames(1);
    ASSERT_NE(mark(), nullptr);
    EXPECT_EQ(mark()->image->color.a, 1.0f);
    s.t->app().setSoundMuted(false);
    s.t.frames(1);
    EXPECT_EQ(mark()->image->color.a, 0.0f);
}

}  // namespace
