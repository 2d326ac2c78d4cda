/*
 * Checks how a scene is turned into the flat, ordered list of items to draw. Each test sets up
 * objects in a fresh test engine, builds a DrawList from it and compares the items' order,
 * geometry and contents with worked-out values. World items, sprites and particle systems alike,
 * come first, sorted by their order; UI items follow from uiBegin() on, in hierarchy order. A list
 * shows the scene as it was at the last build, so tests that change something build again before
 * looking.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

using engine::DrawItem;
using engine::DrawList;
using engine::Object;
using engine::Vec3;
using Kind = engine::DrawItem::Kind;

// An object that yields several items appears here once for each, so repeated names are
// meaningful.
std::vector<std::string> namesOf(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& item : list.items()) out.push_back(item.object->name());
    return out;
}

// The reference points into the list's own items, so copy what you need before building that list
// again.
const DrawItem& only(const DrawList& list) {
    EXPECT_EQ(list.items().size(), 1u);
    return list.items().front();
}

// Objects made by successive calls follow one another in the hierarchy, which is what settles ties
// between equal order and depth.
Object& sprite(test::TestEngine& t, const std::string& name, int order, float z,
               Object* parent = nullptr) {
    Object& o = t.object(name, {0.0f, 0.0f, z}, true, false, parent);
    o.sprite->sortingOrder = order;
    return o;
}

TEST(DrawListTest, WorldSpritesSortByOrderThenFartherFirstThenHierarchy) {
    test::TestEngine t;
    Object& a = sprite(t, "A", 2, 0.0f);
    sprite(t, "B", 1, 0.0f);
    sprite(t, "C", 1, 5.0f);       // farther from the camera than B: behind it
    sprite(t, "D", 1, 0.0f);       // same order and depth as B, later: on top of it
    sprite(t, "E", 0, -3.0f, &a);  // a child draws by its own order, not its parent's
    sprite(t, "F", -1, 0.0f);      // negative orders are below everything else
    sprite(t, "G", 1, -1.0f);      // nearer than B and D: in front of both

    DrawList list;
    list.build(*t);
    // F has order -1 and E 0. The four of order 1 go by falling z: C at 5, then B and D tied at 0
    // in creation order, then G at -1. A, with order 2, ends up on top although its child E is
    // near the bottom.
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"F", "E", "C", "B", "D", "G", "A"}));
    // With no UI in the scene, the index where UI begins is one past the last item.
    EXPECT_EQ(list.uiBegin(), list.items().size());
}

TEST(DrawListTest, InvisibleAndInactiveObjectsAreSkipped) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the engine is
        // passed in for the cases that need its world.
        void (*setUp)(test::TestEngine&, Object&);
    };
    const Case cases[] = {
        {"alpha 0", [](test::TestEngine&, Object& o) { o.sprite->color.a = 0.0f; }},
        {"inactive itself", [](test::TestEngine&, Object& o) { o.setActive(false); }},
        {"inactive parent",
         [](test::TestEngine& t, Object& o) {
             Object& parent = t.object("Parent", {}, false, false);
             // The plate itself stays active, so only the state inherited from its parent can hide
             // it.
             t->world().setParent(o, &parent);
             parent.setActive(false);
         }},
        {"flattened by scale",
         [](test::TestEngine&, Object& o) {
             // One zero axis is enough: the plate has no width left, though its height is
             // unchanged.
             o.setLocalScale({0, 1, 1});
         }},
        {"no sprite name", [](test::TestEngine&, Object& o) { o.sprite->sprite.clear(); }},
        {"destroyed",
         [](test::TestEngine& t, Object& o) {
             t->world().destroy(o);
             // Runs a frame so that the destruction has taken effect before the list is built. The
             // object must not be touched after this, and the loop below does not use it again.
             t.frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine t;
        Object& o = t.object("Plate", {}, true, false);
        c.setUp(t, o);
        DrawList list;
        list.build(*t);
        EXPECT_TRUE(list.items().empty());
    }
}

TEST(DrawListTest, RectangleFollowsPivotScaleRotationAndMirroring) {
    // The centre is the pivot plus the turned and scaled offset from pivot to middle, here (1, 0).
    // Plain gives 1 + 1 = 2; mirrored gives 1 - 1 = 0; a quarter turn makes the offset (0, 1), so
    // the centre is (1, 2); doubling the width gives 1 + 2 = 3. Vertical scale leaves the centre
    // alone, as the pivot is halfway up.
    struct Case {
        const char* what;
        Vec3 parentScale;
        Vec3 scale;
        float rotation;
        float centreX, centreY;
        bool flipX, flipY;
    };
    // A 2 x 1 sprite whose pivot is its left edge, at (1, 1): unmirrored it spans x 1..3.
    const Case cases[] = {
        {"plain", {1, 1, 1}, {1, 1, 1}, 0.0f, 2.0f, 1.0f, false, false},
        {"mirrored swings left of its pivot", {1, 1, 1}, {-1, 1, 1}, 0.0f, 0.0f, 1.0f, true, false},
        {"mirrored by the parent", {-1, 1, 1}, {1, 1, 1}, 0.0f, 0.0f, 1.0f, true, false},
        {"mirrored twice is not mirrored", {-1, 1, 1}, {-1, 1, 1}, 0.0f, 2.0f, 1.0f, false, false},
        {"upside down", {1, 1, 1}, {1, -1, 1}, 0.0f, 2.0f, 1.0f, false, true},
        {"turned a quarter about the pivot", {1, 1, 1}, {1, 1, 1}, 90.0f, 1.0f, 2.0f, false, false},
        {"scaled up", {1, 1, 1}, {2, 3, 1}, 0.0f, 3.0f, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine t;
        Object& parent = t.object("Parent", {}, false, false);
        parent.setLocalScale(c.parentScale);
        Object& o = t.object("Board", {}, true, false, &parent);
        // This is a world position, set after the parent's scale. Under a mirrored parent the
        // pivot therefore still lands at x = 1; set earlier, it would be swung to -1 by the
        // mirroring.
        o.setPosition({1.0f, 1.0f, 0.0f});
        o.setLocalScale(c.scale);
        o.setLocalRotation({0.0f, 0.0f, c.rotation});
        o.sprite->size = {2.0f, 1.0f};
        o.sprite->pivot = {0.0f, 0.5f};

        DrawList list;
        list.build(*t);
        const DrawItem& item = only(list);
        EXPECT_NEAR(item.centre.x, c.centreX, 1e-5f);
        EXPECT_NEAR(item.centre.y, c.centreY, 1e-5f);
        // Sizes stay positive, with mirroring carried by the flip flags alone. The parent's scale
        // can be left out because it is 1 or -1 in each case.
        EXPECT_FLOAT_EQ(item.size.x, 2.0f * std::abs(c.scale.x));
        EXPECT_FLOAT_EQ(item.size.y, std::abs(c.scale.y));
        EXPECT_EQ(item.flipX, c.flipX);
        EXPECT_EQ(item.flipY, c.flipY);
        EXPECT_FLOAT_EQ(item.rotation, c.rotation);
    }
}

TEST(DrawListTest, SpriteCarriesWhatTheRendererNeeds) {
    test::TestEngine t;
    Object& o = t.object("Floor", {}, true, false);
    o.sprite->sprite = "floor";
    // The four channels differ, so a swapped or dropped one would show.
    o.sprite->color = {0.5f, 0.25f, 1.0f, 0.75f};
    o.sprite->textureOffset = {0.25f, -0.5f};
    DrawList list;
    list.build(*t);
    const DrawItem& item = only(list);
    EXPECT_EQ(item.kind, Kind::Sprite);
    EXPECT_EQ(item.sprite, "floor");
    EXPECT_EQ(item.color, o.sprite->color);
    EXPECT_EQ(item.textureOffset, o.sprite->textureOffset);
}

TEST(DrawListTest, UiDrawsAboveTheWorldInHierarchyOrder) {
    test::TestEngine t;
    // These objects have no world sprite, so whatever they add to the list comes from their UI
    // parts.
    auto ui = [&](const std::string& name) -> Object& {
        Object& o = t.object(name, {}, false, false);
        o.uiRect = engine::UiRect{{2.0f, 1.0f}};
        return o;
    };
    Object& panel = ui("Panel");
    // Image and text on one object become two items, the image first so that the text is drawn
    // over it.
    panel.image = engine::UiImage{.sprite = "panel", .fill = 0.5f};
    panel.text = engine::UiText{.text = "Well done!", .fontSize = 0.5f};
    Object& bar = ui("Bar");
    bar.slider = engine::UiSlider{.value = 0.25f};
    // Covers two separate reasons to skip: text that is disabled, and an image filled to 0.
    Object& hidden = ui("Hidden");
    hidden.text = engine::UiText{.text = "not shown", .enabled = false};
    hidden.image = engine::UiImage{.sprite = "panel", .fill = 0.0f};
    Object& fade = ui("Fade");
    fade.image = engine::UiImage{.color = engine::Color::black(0.5f)};
    sprite(t, "Wall", 1000, 0.0f);  // created last, highest order: still under the UI

    DrawList list;
    list.build(*t);
    ASSERT_EQ(list.uiBegin(), 1u);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Wall", "Panel", "Panel", "Bar", "Fade"}));
    const auto& items = list.items();
    EXPECT_EQ(items[1].kind, Kind::Image);
    EXPECT_FLOAT_EQ(items[1].fill, 0.5f);
    EXPECT_EQ(items[2].kind, Kind::Text);
    EXPECT_EQ(items[2].text, "Well done!");
    EXPECT_FLOAT_EQ(items[2].fontSize, 0.5f);
    EXPECT_EQ(items[3].kind, Kind::Slider);
    // A slider has no field of its own in the item; its value travels in the same fill that images
    // use.
    EXPECT_FLOAT_EQ(items[3].fill, 0.25f);
    EXPECT_EQ(items[4].kind, Kind::Image);
    EXPECT_TRUE(items[4].sprite.empty());  // a plain rectangle, e.g. a fade
    EXPECT_FLOAT_EQ(items[1].size.x, 2.0f);
    EXPECT_FLOAT_EQ(items[1].size.y, 1.0f);
}

TEST(DrawListTest, PressedButtonDarkensItsImageUntilReleased) {
    test::TestEngine t;
    Object& o = t.object("Play", {}, false, false);
    o.uiRect = engine::UiRect{{1.0f, 1.0f}};
    o.image = engine::UiImage{.sprite = "play"};
    o.button = engine::UiButton{};
    DrawList list;

    t.down(0.0f, 0.0f);
    // The frame lets the button take in the press before the list is built; the release below
    // needs one too.
    t.frames(1);
    list.build(*t);
    // Copies the number out, since the same list is rebuilt before the two are compared.
    const float held = only(list).color.r;
    t.up(0.0f, 0.0f);
    t.frames(1);
    list.build(*t);
    const float released = only(list).color.r;
    EXPECT_LT(held, 0.9f);
    EXPECT_FLOAT_EQ(released, 1.0f);
}

TEST(DrawListTest, ParticleSystemsDrawAtTheirSortingOrderAmongSprites) {
    test::TestEngine t;
    const engine::ParticlePresets presets = *engine::ParticlePresets::parse(R"({"presets": {
        "watr": {"sprite": "drop", "duration": 1, "looping": true, "rate": 60,
                 "lifetime": [1, 1], "speed": [1, 1], "size": [0.1, 0.2],
                 "sizeOverLife": [{"t": 0, "size": 0.5}, {"t": 0.5, "size": 1.5}, {"t": 1, "size": 1}],
                 "maxParticles": 50}}})",
                                                                            "test.json");
    t->assets().setParticles(&presets);
    sprite(t, "Sink", 10, 0.0f);
    Object& tap = t.object("Tap", {}, false, false);
    tap.addParticles("watr", 12).play();
    Object& idle = t.object("Idle", {}, false, false);
    // Same preset and order as the tap, so only the missing play() keeps it out of the list.
    idle.addParticles("watr", 12);  // never played: nothing to draw
    sprite(t, "Counter", 15, 0.0f);
    t.frames(10);

    DrawList list;
    list.build(*t);
    // The tap's order of 12 puts it between the sprites at 10 and 15.
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Sink", "Tap", "Counter"}));
    const DrawItem& stream = list.items()[1];
    EXPECT_EQ(stream.kind, Kind::Particles);
    EXPECT_EQ(stream.sprite, "drop");
    ASSERT_NE(stream.particles, nullptr);
    // The item refers to the system's own particles rather than a copy, so it depends on that
    // system staying alive.
    EXPECT_EQ(stream.particles, &tap.particles()->particles());
    EXPECT_FALSE(stream.particles->empty());
    // The largest starting size, 0.2, times the highest point of the size curve, 1.5 at mid-life,
    // gives 0.3; the curve's final value of 1 would give too little.
    EXPECT_FLOAT_EQ(stream.particleSize, 0.2f * 1.5f);

    tap.particles()->sortingOrder = 20;  // scripts may lift a stream above the counter
    // No frame runs in between: the order is read while building, so a change made by a script
    // shows in the next list.
    list.build(*t);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Sink", "Counter", "Tap"}));
}

}  // namespace
