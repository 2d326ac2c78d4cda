// Drawing checked pixel by pixel in an offscreen image: where sprites land, letterboxing,
// mirroring, visibility, scrolling, UI over the world, fills, particles and text; and that only
// what shows is drawn, opaque art without blending, still art pixel for pixel.

#include "engine/Log.h"
#include "platform/Renderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "platform/Offscreen.h"
#include "support/Faces.h"
#include "support/TestEngine.h"

namespace {

using engine::Object;
using platform::Offscreen;
using platform::Rgba;
using platform::TextureCache;

// Each test puts objects into a small engine, draws them into an offscreen image and compares
// single pixels with the expected colours. The fixture first writes its art to disk and points the
// engine's assets at it; the tests then add objects through its helpers or directly, and call
// draw(). World points become pixels through a copy of the engine's camera sized to the image, so
// a test can state its expectations in world units. The engine and its log belong to one test
// alone, which is what lets some tests count log lines.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kLetterbox{platform::Renderer::kLetterbox.r, platform::Renderer::kLetterbox.g,
                          platform::Renderer::kLetterbox.b, 255};
constexpr Rgba kBackground{platform::Renderer::kBackground.r, platform::Renderer::kBackground.g,
                           platform::Renderer::kBackground.b, 255};

// Art for the tests: a plain red square, and a square red on its left half and blue on its right.
constexpr const char* kRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
    R"(<rect width="10" height="10" fill="#ff0000"/></svg>)";
constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
    R"(<rect width="5" height="10" fill="#ff0000"/><rect x="5" width="5" height="10" fill="#0000ff"/></svg>)";
constexpr const char* kRoundSvg =  // a disc: see-through corners
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
    R"(<circle cx="5" cy="5" r="5" fill="#0000ff"/></svg>)";
constexpr const char* kBlueSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
    R"(<rect width="10" height="10" fill="#0000ff"/></svg>)";

class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        const auto common = t.dir() / "game" / "sprites" / "common";
        std::filesystem::create_directories(common);
        std::ofstream(common / "red.svg") << kRedSvg;
        std::ofstream(common / "halves.svg") << kHalvesSvg;
        std::ofstream(common / "blue.svg") << kBlueSvg;
        std::ofstream(common / "round.svg") << kRoundSvg;
        t->assets().setGameData(t.dir() / "game");
    }

    // Writes through o.sprite at once, so it relies on t.object having made the sprite when given
    // these flags. Sorting order, pivot and colour keep their defaults unless the test changes
    // them through the returned reference.
    Object& sprite(const std::string& name, const std::string& art, engine::Vec3 at,
                   engine::Vec2 size = {1, 1}) {
        Object& o = t.object(name, at, true, false);
        o.sprite->sprite = art;
        o.sprite->size = size;
        return o;
    }
    Object& ui(const std::string& name, const std::string& art, engine::Vec3 at,
               engine::Vec2 size) {
        Object& o = t.object(name, at, false, false);
        o.uiRect = engine::UiRect{size};
        o.image = engine::UiImage{.sprite = art};
        return o;
    }

    // The pixel under a world point in a drawn image.
    static Rgba at(const Offscreen& image, const engine::Camera& camera, float x, float y) {
        // The camera must be sized to the same image, or the point maps to the wrong pixel. The
        // casts drop the fraction, which for points on the image picks the pixel that contains
        // them.
        const engine::Vec3 s = camera.worldToScreen({x, y, 0.0f});
        return image.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    engine::Camera cameraFor(const Offscreen& image) {
        // Works on a copy: drawing does not leave the engine's own camera at the image's size, so
        // its mapping would not fit the picture, and resizing it here would change the engine
        // under test.
        engine::Camera c = t->camera();
        c.setScreenSize(static_cast<float>(image.width()), static_cast<float>(image.height()));
        return c;
    }

    // Built before the constructor's body runs, which already needs its folder and assets.
    // GoogleTest makes a new fixture for each test, so no objects or log lines carry over.
    test::TestEngine t;
};

TEST_F(RendererTest, SpriteLandsWhereItsWorldRectangleIs) {
    Object& o = sprite("Dot", "red", {1.0f, 1.0f, 0.0f});
    o.sprite->pivot = {0.0f, 0.0f};  // its lower-left corner at (1, 1): it covers 1..2 x 1..2
    Offscreen image(*t, 300, 200);   // 3:2, 33.3 pixels a unit, (0, 0) at pixel (150, 100)
    ASSERT_TRUE(image.ok()) << image.error();
    image.draw();
    struct Probe {
        float x, y;
        Rgba expected;
    };
    // Two points inside the square, then one just past each of its left, right, lower and upper
    // edges. The margin of 0.1 units is about 3 pixels, enough to stay clear of softened edges.
    const Probe probes[] = {
        {1.5f, 1.5f, kRed},        {1.1f, 1.9f, kRed},        {0.9f, 1.5f, kBackground},
        {2.1f, 1.5f, kBackground}, {1.5f, 0.9f, kBackground}, {1.5f, 2.1f, kBackground},
    };
    const engine::Camera camera = cameraFor(image);
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "world " << p.x << ", " << p.y);
        EXPECT_EQ(at(image, camera, p.x, p.y), p.expected);
    }
    // The exact pixel: the centre (1.5, 1.5) is 50 px right of and 50 px above the middle.
    EXPECT_EQ(image.pixel(200, 50), kRed);
    // Row 84 is only 16 pixels above the middle, about y = 0.48, while the sprite starts at y = 1,
    // near row 67. Together with the red pixel above, this catches art drawn too low or upside
    // down about the middle.
    EXPECT_EQ(image.pixel(184, 84), kBackground);
}

TEST_F(RendererTest, WideImageIsLetterboxedAndArtStopsAtTheView) {
    sprite("Edge", "red", {-4.5f, 0.0f, 0.0f});  // half of it lies left of the view
    Offscreen image(*t, 400, 200);               // 2:1: a 300-pixel view between two bars
    ASSERT_TRUE(image.ok());
    image.draw();
    EXPECT_EQ(image.pixel(10, 100), kLetterbox);
    EXPECT_EQ(image.pixel(390, 100), kLetterbox);
    // The sprite spans pixels 33 to 67, so column 45 would be red if the art were not cut off at
    // the view's edge.
    EXPECT_EQ(image.pixel(45, 100), kLetterbox);  // the part of the sprite outside the view
    EXPECT_EQ(image.pixel(55, 100), kRed);        // just inside the view's left edge (x = 50)
    EXPECT_EQ(image.pixel(200, 100), kBackground);
}

// A phone held sideways is wider than the game: the kitchen's backdrop (a sprite that spans the
// whole view) goes on into the bars as its own mirror image, meeting itself at the view's edge;
// anything else stays inside the view.
TEST_F(RendererTest, OnAWideScreenTheBackdropGoesOnIntoTheBarsAndNothingElseDoes) {
    sprite("Wall", "halves", {0.0f, 1.5f, 0.0f}, {9.0f, 2.0f});  // red left, blue right
    sprite("Edge", "red", {-4.5f, -1.0f, 0.0f});                 // not a backdrop
    sprite("Narrower", "blue", {0.0f, -2.0f, 0.0f}, {8.0f, 1.0f});
    Offscreen image(*t, 400, 200);  // a 300-pixel view from x 50 to 350
    ASSERT_TRUE(image.ok());
    image.draw();
    EXPECT_EQ(image.pixel(10, 50), kRed) << "the wall's left edge, mirrored";
    EXPECT_EQ(image.pixel(45, 50), kRed);
    EXPECT_EQ(image.pixel(390, 50), kBlue) << "its right edge, mirrored";
    EXPECT_EQ(image.pixel(45, 133), kLetterbox) << "an item at the edge is cut at the view";
    EXPECT_EQ(image.pixel(10, 167), kLetterbox) << "only what spans the view goes on";
    EXPECT_EQ(image.pixel(55, 50), kRed);
    EXPECT_EQ(image.pixel(345, 50), kBlue);
}

TEST_F(RendererTest, MirroringTurningAndScrollingMoveTheArt) {
    struct Case {
        const char* what;
        engine::Vec3 scale;
        float rotation;
        engine::Vec2 offset;
        Rgba left, right;
    };
    // The sprite covers -1..1, so the two probes sit in the middle of its halves. An offset of 0.5
    // moves the art by half its width and wraps it, which swaps the colours; an offset of 1 brings
    // it back to the start. Mirroring swaps them too, so mirroring and half a scroll cancel out. A
    // flip in y must leave left and right alone.
    const Case cases[] = {
        {"as drawn", {1, 1, 1}, 0.0f, {0, 0}, kRed, kBlue},
        {"mirrored", {-1, 1, 1}, 0.0f, {0, 0}, kBlue, kRed},
        {"upside down only", {1, -1, 1}, 0.0f, {0, 0}, kRed, kBlue},
        {"half a turn", {1, 1, 1}, 180.0f, {0, 0}, kBlue, kRed},
        {"scrolled half way", {1, 1, 1}, 0.0f, {0.5f, 0}, kBlue, kRed},
        {"scrolled a whole width", {1, 1, 1}, 0.0f, {1.0f, 0}, kRed, kBlue},
        {"mirrored and scrolled", {-1, 1, 1}, 0.0f, {0.5f, 0}, kRed, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& o = sprite(c.what, "halves", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f});
        o.setLocalScale(c.scale);
        o.setLocalRotation({0, 0, c.rotation});
        o.sprite->textureOffset = c.offset;
        Offscreen image(*t, 300, 200);
        image.draw();
        const engine::Camera camera = cameraFor(image);
        EXPECT_EQ(at(image, camera, -0.5f, 0.3f), c.left);
        EXPECT_EQ(at(image, camera, 0.5f, 0.3f), c.right);
        // Every case uses the same spot, so the old sprite has to be gone before the next one is
        // drawn, or it could show instead.
        t->world().destroy(o);
        t.frames(1);
    }
}

TEST_F(RendererTest, TransparentSpritesAreNotDrawnAndHalfAlphaBlends) {
    sprite("Under", "blue", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f});
    Object& hidden = sprite("Hidden", "red", {-0.5f, 0.0f, 0.0f});
    hidden.sprite->color.a = 0.0f;
    // Puts the sprite over "Under", so that the blue seen at its place proves it was not drawn,
    // rather than merely covered.
    hidden.sprite->sortingOrder = 1;
    Object& half = sprite("Half", "red", {0.5f, 0.0f, 0.0f});
    half.sprite->color.a = 0.5f;
    half.sprite->sortingOrder = 1;
    Offscreen image(*t, 300, 200);
    image.draw();
    const engine::Camera camera = cameraFor(image);
    EXPECT_EQ(at(image, camera, -0.5f, 0.0f), kBlue);
    const Rgba mixed = at(image, camera, 0.5f, 0.0f);
    // Half of 255 is 127.5 for both the red on top and the blue below; the tolerance of 3 leaves
    // room for rounding in the blend.
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_NEAR(mixed.b, 127, 3);
}

// Cleaning drives a spot's alpha below 0 and the drops' far above 1; the rules keep those values
// (the towel needs more frames for more water), so only the drawing clamps them.
TEST_F(RendererTest, AlphaBeyondZeroAndOneIsClampedOnlyWhenDrawn) {
    sprite("Under", "blue", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f});
    Object& soaked = sprite("Soaked", "red", {-0.5f, 0.0f, 0.0f});
    // Scaled to a byte this would be 1377, far past 255, so it has to be clamped to 1 to come out
    // as plain red. The checks at the end make sure the clamped value is not written back to the
    // object.
    soaked.sprite->color.a = 5.4f;
    soaked.sprite->sortingOrder = 1;
    Object& rinsed = sprite("Rinsed", "red", {0.5f, 0.0f, 0.0f});
    rinsed.sprite->color.a = -0.3f;
    rinsed.sprite->sortingOrder = 1;
    Offscreen image(*t, 300, 200);
    image.draw();
    const engine::Camera camera = cameraFor(image);
    EXPECT_EQ(at(image, camera, -0.5f, 0.0f), kRed);
    EXPECT_EQ(at(image, camera, 0.5f, 0.0f), kBlue);
    EXPECT_FLOAT_EQ(soaked.sprite->color.a, 5.4f);
    EXPECT_FLOAT_EQ(rinsed.sprite->color.a, -0.3f);
}

TEST_F(RendererTest, UiCoversTheWorldAndFillUncoversFromTheLeft) {
    Object& world = sprite("Top", "red", {0.0f, 0.0f, 0.0f}, {4.0f, 2.0f});
    // Even a very high sorting order must not lift a world sprite over the UI.
    world.sprite->sortingOrder = 1000;
    Object& bar = ui("Bar", "blue", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f});
    // The bar spans x = -1..1, so half a fill ends at 0. The probes at -0.1 and 0.1 pin down that
    // edge, and those at -0.9 and 0.9 show that it is the left part that stays.
    bar.image->fill = 0.5f;
    Object& fade = ui("Fade", "", {0.0f, -2.0f, 0.0f}, {2.0f, 1.0f});  // no art: a plain rectangle
    fade.image->color = {0.0f, 1.0f, 0.0f, 1.0f};
    Offscreen image(*t, 300, 200);
    image.draw();
    const engine::Camera camera = cameraFor(image);
    EXPECT_EQ(at(image, camera, -0.9f, 0.0f), kBlue);
    EXPECT_EQ(at(image, camera, -0.1f, 0.0f), kBlue);
    EXPECT_EQ(at(image, camera, 0.1f, 0.0f), kRed);  // the unfilled half shows the world
    EXPECT_EQ(at(image, camera, 0.9f, 0.0f), kRed);
    EXPECT_EQ(at(image, camera, 0.0f, -2.0f), (Rgba{0, 255, 0, 255}));
}

TEST_F(RendererTest, SliderShowsItsValue) {
    Object& slider = t.object("Volume", {0.0f, 0.0f, 0.0f}, false, false);
    slider.uiRect = engine::UiRect{{4.0f, 0.5f}};
    slider.slider = engine::UiSlider{.value = 0.25f};
    Offscreen image(*t, 600, 400);
    image.draw();
    const engine::Camera camera = cameraFor(image);
    // Pixels read back from the image are opaque, so the colour's own alpha is replaced by 255 for
    // the comparison.
    auto rgba = [](SDL_Color c) { return Rgba{c.r, c.g, c.b, 255}; };
    // The handle runs between the rounded ends: at 0.25 its centre is 0.25 + 3.5 / 4 from the left.
    EXPECT_EQ(at(image, camera, -0.875f, 0.0f), rgba(platform::Renderer::kSliderHandle));
    // The slider spans x = -2..2 with its handle at -0.875, so -1.5 lies on the filled part and
    // 1.0 on the empty track.
    EXPECT_EQ(at(image, camera, -1.5f, 0.0f), rgba(platform::Renderer::kSliderFill));
    EXPECT_EQ(at(image, camera, 1.0f, 0.0f), rgba(platform::Renderer::kSliderTrack));
    EXPECT_EQ(at(image, camera, 1.0f, 0.2f), kBackground);  // the track is thinner than the box

    // Drawing again into the same image must pick up the new value. The handle is now centred at
    // 1.75, so the point at 1.0, track a moment ago, lies on the fill.
    slider.slider->value = 1.0f;
    image.draw();
    EXPECT_EQ(at(image, camera, 1.0f, 0.0f), rgba(platform::Renderer::kSliderFill));
}

TEST_F(RendererTest, ParticlesAreDrawnWhereTheyAre) {
    const engine::ParticlePresets presets = *engine::ParticlePresets::parse(R"({"presets": {
        "still": {"sprite": "red", "duration": 1, "looping": true, "rate": 30,
                  "lifetime": [5, 5], "speed": [0, 0], "size": [0.6, 0.6], "maxParticles": 20}}})",
                                                                            "test.json");
    // Takes a pointer, so the presets are kept in a local that lives until the drawing is done.
    t->assets().setParticles(&presets);
    Object& emitter = t.object("Emitter", {2.0f, -1.0f, 0.0f}, false, false);
    emitter.addParticles("still", 5).play();
    t.frames(5);
    // Without a live particle the colour checks below would say nothing about where particles are
    // drawn, so the test stops here.
    ASSERT_FALSE(emitter.particles()->particles().empty());
    Offscreen image(*t, 300, 200);
    image.draw();
    const engine::Camera camera = cameraFor(image);
    EXPECT_EQ(at(image, camera, 2.0f, -1.0f), kRed);
    // With no speed the particles stay at the emitter, and a size of 0.6 reaches only 0.3 from the
    // centre; 0.4 below it is already background.
    EXPECT_EQ(at(image, camera, 2.0f, -1.4f), kBackground);
    EXPECT_EQ(at(image, camera, 0.0f, 0.0f), kBackground);
}

TEST_F(RendererTest, TextIsDrawnInsideItsRectangle) {
    Object& caption = t.object("Caption", {0.0f, 1.0f, 0.0f}, false, false);
    caption.uiRect = engine::UiRect{{4.0f, 1.0f}};
    caption.text = engine::UiText{.text = "Sparkle", .color = {0, 0, 0, 1}, .fontSize = 0.6f};
    Offscreen image(*t, 600, 400);  // 66.7 pixels a unit: the box is x 166..433, y 100..167
    test::useGameFaces(image.renderer().text().faces());
    image.draw();
    auto dark = [](Rgba p) { return p.r < 100 && p.g < 100 && p.b < 100; };
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inBox = x >= 160 && x <= 440 && y >= 95 && y <= 172;
            if (dark(image.pixel(x, y))) ++(inBox ? inside : outside);
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(t->log().lines().empty());
}

TEST_F(RendererTest, MissingArtDrawsNothingAndIsLoggedOnce) {
    sprite("Ghost", "nowhere", {0.0f, 0.0f, 0.0f});
    Offscreen image(*t, 300, 200);
    image.draw();
    // The second draw meets the same missing art again, yet the log must still hold a single line,
    // or it would grow with every frame.
    image.draw();
    EXPECT_EQ(image.pixel(150, 100), kBackground);
    ASSERT_EQ(t->log().lines().size(), 1u);
    EXPECT_NE(t->log().lines()[0].find("\"nowhere\""), std::string::npos);
}

TEST_F(RendererTest, DrawingLeavesTheEngineAsItWas) {
    sprite("Dot", "red", {0.0f, 0.0f, 0.0f});
    const float width = t->camera().screenWidth();
    // The width must differ from the engine's own, or a camera left resized by the drawing would
    // go unnoticed.
    Offscreen image(*t, 450, 200);
    image.draw();
    EXPECT_EQ(t->camera().screenWidth(), width);
}

// Under a full-view opaque wall nothing else is drawn (nor rasterised); what is on it or not
// wholly under an opaque rectangle is. Each row adds one sprite over the wall and says whether
// the sprite under it ("Under", red, sorting order 0) is still drawn.
TEST_F(RendererTest, OnlyWhatShowsIsDrawn) {
    struct Case {
        const char* what;
        const char* art;
        engine::Vec2 at, size;
        float alpha, rotation;
        bool underDrawn;
    };
    const Case cases[] = {
        {"opaque over all of it", "blue", {0, 0}, {2, 2}, 1.0f, 0.0f, false},
        {"opaque over part of it", "blue", {0.6f, 0}, {2, 2}, 1.0f, 0.0f, true},
        {"see-through over all of it", "blue", {0, 0}, {2, 2}, 0.5f, 0.0f, true},
        {"see-through corners over all of it", "round", {0, 0}, {2, 2}, 1.0f, 0.0f, true},
        {"opaque, turned, over all of it", "blue", {0, 0}, {2, 2}, 1.0f, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine e;
        e->assets().setGameData(t.dir() / "game");
        auto add = [&](const char* name, const char* art, engine::Vec2 at, engine::Vec2 size,
                       int order) -> Object& {
            Object& o = e.object(name, {at.x, at.y, 0.0f}, true, false);
            o.sprite->sprite = art;
            o.sprite->size = size;
            o.sprite->sortingOrder = order;
            return o;
        };
        add("Under", "red", {0, 0}, {1, 1}, 0);
        Object& cover = add("Cover", c.art, c.at, c.size, 1);
        cover.sprite->color.a = c.alpha;
        cover.setLocalRotation({0, 0, c.rotation});
        add("Wall", "halves", {0, 0}, {9, 6}, -1);  // under everything, covering the view
        add("Outside", "red", {6, 0}, {1, 1}, 2);   // past the view's right edge
        Offscreen image(*e, 300, 200);
        image.draw();
        EXPECT_EQ(image.renderer().drawnItems(), c.underDrawn ? 3u : 2u);
        // Neither the hidden sprite's art nor the one outside was rasterised.
        EXPECT_EQ(image.renderer().textures().rasterizations(), c.underDrawn ? 3u : 2u);
        if (!c.underDrawn) {
            EXPECT_EQ(image.pixel(150, 100), kBlue);
        }
    }
}

// Without a clear, every pixel is still painted each frame: a green frame drawn first leaves
// no trace. The view's background shows only where no opaque art covers it.
TEST_F(RendererTest, EveryPixelIsPaintedAndTheBackgroundOnlyWhereItShows) {
    struct Case {
        const char* what;
        int width, height;
        engine::Vec2 wall;
        Rgba middle, left;  // at the middle and 2 pixels from the left edge
    };
    const Case cases[] = {
        {"a wall over the view", 300, 200, {9, 6}, kRed, kRed},
        // A backdrop that spans the view goes on into the bars; anything narrower does not.
        {"a wall over the view, bars beside it", 400, 200, {9, 6}, kRed, kRed},
        {"a narrower wall, bars beside it", 400, 200, {8, 6}, kRed, kLetterbox},
        {"a wall over part of the view", 300, 200, {3, 6}, kRed, kBackground},
    };
    constexpr Rgba kGreen{0, 255, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Offscreen image(*t, c.width, c.height);
        Object& green = ui("Green", "", {0, 0, 0}, {20, 20});
        green.image->color = {0, 1, 0, 1};
        image.draw();
        ASSERT_EQ(image.pixel(c.width / 2, c.height / 2), kGreen);
        t->world().destroy(green);
        Object& wall = sprite(c.what, "red", {0, 0, 0}, c.wall);
        t.frames(1);
        image.draw();
        EXPECT_EQ(image.pixel(c.width / 2, c.height / 2), c.middle);
        EXPECT_EQ(image.pixel(2, c.height / 2), c.left);
        int greenLeft = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) greenLeft += image.pixel(x, y) == kGreen;
        EXPECT_EQ(greenLeft, 0);
        t->world().destroy(wall);
        t.frames(1);
    }
}

// Opaque art at full alpha is copied as it is; anything that may let the pixels under it show
// is blended.
TEST_F(RendererTest, OpaqueArtAtFullAlphaIsDrawnWithoutBlending) {
    struct Case {
        const char* what;
        const char* art;
        float alpha;
        SDL_BlendMode mode;
    };
    const Case cases[] = {
        {"opaque", "blue", 1.0f, SDL_BLENDMODE_NONE},
        {"opaque, half alpha", "blue", 0.5f, SDL_BLENDMODE_BLEND},
        {"see-through corners", "round", 1.0f, SDL_BLENDMODE_BLEND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& o = sprite(c.what, c.art, {0, 0, 0}, {2, 2});
        o.sprite->color.a = c.alpha;
        Offscreen image(*t, 300, 200);
        image.draw();
        std::string error;
        TextureCache::Art* art =
            image.renderer().textures().art(t->assets().spriteFile("", c.art), error);
        ASSERT_NE(art, nullptr) << error;
        // The rectangle drawn: 2 units at 33.3 pixels a unit, from pixel 117 to 183.
        const platform::Texture drawn = image.renderer().textures().texture(*art, 66, 66, error);
        EXPECT_EQ(image.renderer().textures().rasterizations(), 1u);
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(drawn.texture, &mode);
        EXPECT_EQ(mode, c.mode);
        t->world().destroy(o);
        t.frames(1);
    }
}

// With art made in the background, a new scene is not drawn until its art is ready (the last
// picture stays); an item that comes later is left out of the frames until its art comes.
TEST_F(RendererTest, ANewScenesArtIsWaitedForAndALaterItemsIsNot) {
    sprite("Wall", "red", {0, 0, 0}, {9, 6});
    Offscreen image(*t, 300, 200, platform::Rastering::InBackground);
    // Draws once the art asked for so far is made (its textures come at a frame's start).
    auto drawOnceReady = [&] {
        for (int i = 0; i < 10000 && image.renderer().textures().busy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            image.renderer().textures().beginFrame("");
        }
        return image.draw();
    };
    EXPECT_FALSE(image.draw());  // the wall's art is on its way: nothing drawn
    ASSERT_TRUE(drawOnceReady());
    EXPECT_EQ(image.pixel(150, 100), kRed);

    Object& dot = sprite("Dot", "blue", {0, 0, 0}, {1, 1});
    dot.sprite->sortingOrder = 1;
    EXPECT_TRUE(image.draw());  // the scene goes on, without the dot for now
    EXPECT_EQ(image.pixel(150, 100), kRed);
    ASSERT_TRUE(drawOnceReady());
    EXPECT_EQ(image.pixel(150, 100), kBlue);
}

// A sprite that holds still is rasterised at its size on screen and copied pixel for pixel:
// a rectangle of 1.3 units at 100 pixels a unit is 130 pixels wide, texture and image alike.
TEST_F(RendererTest, StillArtIsRasterisedAtItsSizeOnScreen) {
    Object& o = sprite("Board", "halves", {0.013f, 0.0f, 0.0f}, {1.3f, 0.77f});
    Offscreen image(*t, 900, 600);  // 100 pixels a unit, (0, 0) at pixel (450, 300)
    image.draw();
    image.draw();
    std::string error;
    TextureCache::Art* art =
        image.renderer().textures().art(t->assets().spriteFile("", "halves"), error);
    ASSERT_NE(art, nullptr) << error;
    EXPECT_EQ(image.renderer().textures().texture(*art, 130, 77, error).width, 130);
    EXPECT_EQ(image.renderer().textures().rasterizations(), 1u);
    // From x = 0.013 - 0.65 to 0.013 + 0.65, 386.3 to 516.3: the pixels 386 to 515.
    EXPECT_EQ(image.pixel(385, 300), kBackground);
    EXPECT_EQ(image.pixel(386, 300), kRed);
    EXPECT_EQ(image.pixel(515, 300), kBlue);
    EXPECT_EQ(image.pixel(516, 300), kBackground);
    (void)o;
}

TEST_F(RendererTest, ScreenshotIsWrittenAndAnUnwritablePathIsReported) {
    sprite("Dot", "red", {0.0f, 0.0f, 0.0f});
    Offscreen image(*t, 300, 200);
    image.draw();
    std::string error;
    const auto file = t.dir() / "shot.png";
    ASSERT_TRUE(image.savePng(file, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    // The folders "no/such" do not exist and are not created by saving, so the call must fail and
    // name the path in its error.
    EXPECT_FALSE(image.savePng(t.dir() / "no" / "such" / "dir.png", error));
    EXPECT_NE(error.find("dir.png"), std::string::npos);
}

}  // namespace
