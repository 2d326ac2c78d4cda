// The gallery scene from the built game data: it loads, and every piece of it is drawn from
// real art (nothing missing, the tap's water running, the mirrored arrow, the caption).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSetup.h"
#include "engine/Log.h"
#include "engine/render/DrawList.h"
#include "platform/Offscreen.h"
#include "support/TestEngine.h"

namespace {

using engine::DrawItem;

TEST(GalleryTest, EverythingInTheGalleryIsDrawnFromRealArt) {
    const std::filesystem::path data = std::filesystem::path(SK_BINARY_DIR) / "data";
    test::TestEngine t;
    app::GameData game;
    ASSERT_TRUE(app::setUpGame(*t, data, game));
    const engine::SceneEntry* gallery = t->scenes().entry("Gallery");
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->index, 90);
    ASSERT_TRUE(t->scenes().loadNow(*gallery)) << t->scenes().lastError();
    t.seconds(1.0);

    platform::Offscreen image(*t, 600, 400);
    image.draw();
    EXPECT_TRUE(t->log().lines().empty()) << t->log().lines().front();

    const engine::DrawList& list = image.renderer().lastList();
    auto find = [&](const std::string& name, DrawItem::Kind kind) -> const DrawItem* {
        for (const DrawItem& item : list.items())
            if (item.object->name() == name && item.kind == kind) return &item;
        return nullptr;
    };
    const DrawItem* water = find("Water", DrawItem::Kind::Particles);
    ASSERT_NE(water, nullptr);
    EXPECT_GT(water->particles->size(), 10u);
    const DrawItem* arrow = find("HintArrow", DrawItem::Kind::Sprite);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->flipX);
    const DrawItem* caption = find("Caption", DrawItem::Kind::Text);
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->text.empty());
    const DrawItem* fill = find("LoadingFill", DrawItem::Kind::Image);
    ASSERT_NE(fill, nullptr);
    EXPECT_LT(fill->fill, 1.0f);
    // The stream falls in front of the sink.
    const auto at = [&](const std::string& name) {
        return std::find_if(list.items().begin(), list.items().end(),
                            [&](const DrawItem& i) { return i.object->name() == name; });
    };
    EXPECT_LT(at("Sink"), at("Water"));
    EXPECT_GE(list.items().size() - list.uiBegin(), 12u);  // the button row and the rest of the UI
}

}  // namespace
