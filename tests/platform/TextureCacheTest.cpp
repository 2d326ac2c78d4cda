// Sprite art rasterised at its drawn size: SVG sizing, exact sizes for still art and the size
// steps for art whose size changes, what the rasters know of their pixels (opaque, blocks), and
// letting go of old textures and old scenes.

#include "platform/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>

#include "support/ScratchDir.h"

namespace {

using platform::SvgArt;
using platform::TextureCache;

// Checks how SVG art is parsed, measured and turned into pixels, and how a cache of the resulting
// textures reuses and drops them. The art tests work on surfaces alone, while the cache tests draw
// through a software renderer and read this square from a scratch folder. In those, a frame is
// begun with a scene name, the art is fetched, and textures are then asked for at a drawn size.
// The counts of rasterisations and of textures held show whether the cache reused, made or
// released one.
constexpr const char* kSquare =
    R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20" width="40" height="20">)"
    R"(<rect width="40" height="20" fill="#00ff00"/></svg>)";

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    // Needs a surface of 4 bytes a pixel and a point inside it. Rows are found by pitch, which
    // counts bytes and may include padding, and the copy avoids reading through a pointer that may
    // not be aligned.
    SDL_memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    return v;
}

bool greenAt(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    // Decoding through the surface's own format makes the check independent of its channel order.
    SDL_GetRGBA(pixelAt(s, x, y), s->format, &r, &g, &b, &a);
    return r < 10 && g > 245 && b < 10 && a > 245;
}

TEST(SvgArtTest, RasterisesAtTheAskedSizeWholeArtIncluded) {
    struct Case {
        const char* what;
        const char* svg;
        float width, height;
    };
    // All three describe art of 40 x 20 in different ways, so they must give the same size and the
    // same picture.
    const Case cases[] = {
        {"width, height and viewBox", kSquare, 40, 20},
        {"sizes in px, no viewBox: scaled, not cropped",
         R"(<svg width="40px" height="20px"><rect width="40" height="20" fill="#00ff00"/></svg>)",
         40, 20},
        {"viewBox only",
         R"(<svg viewBox='0 0 40 20'><rect width="40" height="20" fill="#00ff00"/></svg>)", 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto art = SvgArt::parse(c.svg, "art.svg", error);
        ASSERT_TRUE(art) << error;
        EXPECT_FLOAT_EQ(art->width(), c.width);
        EXPECT_FLOAT_EQ(art->height(), c.height);
        // The caller owns the returned surface and frees it at the end of the case.
        SDL_Surface* s = art->rasterize(160, 80, error);
        ASSERT_NE(s, nullptr) << error;
        EXPECT_EQ(s->w, 160);
        EXPECT_EQ(s->h, 80);
        EXPECT_TRUE(greenAt(s, 2, 2));
        // At four times the size this pixel is about (39, 19) in the art. Art cropped instead of
        // scaled would fill only the first 40 x 20 pixels and leave it empty.
        EXPECT_TRUE(greenAt(s, 157, 77));  // the far corner: the art grew with the image
        SDL_FreeSurface(s);
    }
}

TEST(SvgArtTest, UnusableFilesAreReportedByName) {
    struct Case {
        const char* svg;
        const char* message;
    };
    const Case cases[] = {
        {"<html></html>", "art.svg: svg: no <svg> element"},
        {R"(<svg width="10" height="10")", "art.svg: svg: the <svg> tag is not closed"},
        {R"(<svg width="50%" height="10"><rect/></svg>)", "art.svg: svg.width: no size in pixels"},
        {R"(<svg><rect/></svg>)", "art.svg: svg.width: no size in pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        std::string error;
        EXPECT_FALSE(SvgArt::parse(c.svg, "art.svg", error));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the error begins with the message; more text may follow it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(SvgArt::read("/no/such/sprite.svg", error));
    EXPECT_EQ(error, "/no/such/sprite.svg: cannot open the sprite file");
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        file_ = dir_ / "square.svg";
        std::ofstream(file_) << kSquare;
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first. The caches are locals of the
        // tests and are gone before this runs, while their renderer still exists.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    test::ScratchDir dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::filesystem::path file_;
};

TEST_F(TextureCacheTest, SizesRoundUpToQuarterOctaveSteps) {
    struct Case {
        float pixelWidth, pixelHeight;
        int width, height;
    };
    // Art of 40 x 20: the texture keeps that shape and covers the drawn size.
    const Case cases[] = {
        {40, 20, 40, 20},           // its own size
        {80, 40, 80, 40},           // exactly two octaves up: no rounding
        {81, 40, 95, 48},           // just past a step: the next step, 2^(1/4) further
        {40, 60, 135, 67},          // stretched tall: covers the height
        {10000, 5000, 4096, 2048},  // capped
        {0.1f, 0.1f, 1, 1},         // never empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelWidth << " x " << c.pixelHeight);
        const auto [w, h] = TextureCache::rasterSize(40, 20, c.pixelWidth, c.pixelHeight);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

// Frame by frame, the size asked for and what the cache hands out: exact while the art holds
// still (its first frame counts as still), a size step while it changes.
TEST_F(TextureCacheTest, StillArtGetsItsExactSizeAndChangingArtAStep) {
    TextureCache cache(renderer_);
    std::string error;
    cache.beginFrame("Level1");
    TextureCache::Art* art = cache.art(file_, error);
    ASSERT_NE(art, nullptr) << error;
    struct Frame {
        int width, height;
        int textureWidth, textureHeight;
        std::size_t rasterizations;  // so far
    };
    const Frame frames[] = {
        {100, 50, 100, 50, 1},  // first sight: exactly its size
        {100, 50, 100, 50, 1},  // still: the same texture
        {104, 52, 113, 57, 2},  // growing: the step that covers it (40 x 20 x 2^(3/4) x 2)
        {106, 53, 113, 57, 2},  // still growing, within the same step
        {106, 53, 106, 53, 3},  // held still for a frame: exact again
        {100, 50, 100, 50, 3},  // back where it was: that exact one is kept
        {0, -4, 2, 1, 4},       // never empty: a step of at least one pixel
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << f.width << " x " << f.height);
        const platform::Texture t = cache.texture(*art, f.width, f.height, error);
        ASSERT_NE(t.texture, nullptr) << error;
        EXPECT_EQ(t.width, f.textureWidth);
        EXPECT_EQ(t.height, f.textureHeight);
        EXPECT_EQ(cache.rasterizations(), f.rasterizations);
        cache.beginFrame("Level1");
    }
}

// A pulse holds still for a frame or two at its largest and smallest, which get exact textures;
// in between it is drawn from the steps it spans. After its first round it rasterises nothing.
TEST_F(TextureCacheTest, APulseRasterisesInItsFirstRoundOnly) {
    TextureCache cache(renderer_);
    std::string error;
    cache.beginFrame("Level1");
    TextureCache::Art* art = cache.art(file_, error);
    ASSERT_NE(art, nullptr);
    constexpr int kRound = 40;  // frames
    std::size_t afterFirstRound = 0;
    for (int f = 0; f < 4 * kRound; ++f) {  // 10 % up and down
        const double grow = 1.0 + 0.05 * (1.0 - std::cos(f * 2.0 * std::numbers::pi / kRound));
        const int w = static_cast<int>(std::lround(200 * grow));
        ASSERT_NE(cache.texture(*art, w, w / 2, error).texture, nullptr);
        cache.beginFrame("Level1");
        if (f == kRound) afterFirstRound = cache.rasterizations();
    }
    EXPECT_LE(afterFirstRound, 5u);
    EXPECT_EQ(cache.rasterizations(), afterFirstRound);
}

TEST_F(TextureCacheTest, UnusedTexturesAndOldScenesAreLetGo) {
    TextureCache cache(renderer_);
    std::string error;
    cache.beginFrame("Level1");
    TextureCache::Art* art = cache.art(file_, error);
    ASSERT_NE(art, nullptr);
    cache.texture(*art, 100, 50, error);
    cache.beginFrame("Level1");
    cache.texture(*art, 300, 150, error);
    for (long f = 0; f < TextureCache::kKeepFrames + 1; ++f) {
        cache.beginFrame("Level1");
        cache.texture(*art, 300, 150, error);  // only the big one is still drawn
    }
    EXPECT_EQ(cache.textureCount(), 1u);

    cache.beginFrame("Level2");
    EXPECT_EQ(cache.textureCount(), 0u);
    const std::size_t before = cache.rasterizations();
    art = cache.art(file_, error);  // read again for the new scene
    ASSERT_NE(art, nullptr);
    cache.texture(*art, 300, 150, error);
    EXPECT_EQ(cache.rasterizations(), before + 1);
}

// In the background: a texture first pending, then ready at the start of a frame after its
// worker is done; meanwhile another size of the same art stands in.
TEST_F(TextureCacheTest, InTheBackgroundArtWaitsOrAnotherSizeStandsIn) {
    TextureCache cache(renderer_, platform::Rastering::InBackground);
    std::string error;
    auto nextFrameOnceReady = [&] {
        for (int i = 0; i < 10000 && cache.busy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            cache.beginFrame("Level1");
        }
        cache.beginFrame("Level1");
    };
    cache.beginFrame("Level1");
    TextureCache::Art* art = cache.art(file_, error);
    ASSERT_NE(art, nullptr) << error;
    const platform::Texture first = cache.texture(*art, 100, 50, error);
    EXPECT_TRUE(first.pending);
    EXPECT_EQ(first.texture, nullptr);
    EXPECT_TRUE(cache.busy());
    nextFrameOnceReady();
    const platform::Texture ready = cache.texture(*art, 100, 50, error);
    ASSERT_NE(ready.texture, nullptr);
    EXPECT_FALSE(ready.pending);
    EXPECT_EQ(ready.width, 100);

    cache.texture(*art, 300, 150, error);  // the window grew: this frame and the next ask it
    cache.beginFrame("Level1");
    const platform::Texture meanwhile = cache.texture(*art, 300, 150, error);
    EXPECT_EQ(meanwhile.texture, ready.texture);  // drawn scaled until its own is made
    nextFrameOnceReady();
    const platform::Texture grown = cache.texture(*art, 300, 150, error);
    EXPECT_EQ(grown.width, 300);
    EXPECT_NE(grown.texture, ready.texture);

    cache.texture(*art, 50, 25, error);  // under way when the scene changes: forgotten
    cache.beginFrame("Level2");
    EXPECT_FALSE(cache.busy());
    EXPECT_EQ(cache.textureCount(), 0u);
}

// A new scene's art is not all in memory twice (raster and texture) at once: the largest
// raster asked for in a frame starts first, and one bigger than the bytes allowed in flight
// goes alone; the frames' thread, waiting, hears as soon as it is done.
TEST_F(TextureCacheTest, InTheBackgroundTheLargestRasterStartsFirstAndABigOneAlone) {
    TextureCache cache(renderer_, platform::Rastering::InBackground);
    std::string error;
    cache.beginFrame("Level1");
    TextureCache::Art* art = cache.art(file_, error);
    ASSERT_NE(art, nullptr) << error;
    static_assert(1200 * 800 * 4 > TextureCache::kRastersInFlightBytes);
    cache.texture(*art, 40, 20, error);  // asked for in drawing order, the wall last
    cache.texture(*art, 80, 40, error);
    cache.texture(*art, 1200, 800, error);
    cache.postWanted();
    EXPECT_EQ(cache.rastersUnderWay(), 1u);
    cache.waitForRaster(std::chrono::hours(1));  // no longer than the wall takes
    cache.beginFrame("Level1");                  // its texture made, the small ones start
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.texture(*art, 1200, 800, error).width, 1200);
    EXPECT_EQ(cache.rastersUnderWay(), 2u);
}

TEST_F(TextureCacheTest, RastersKnowWhetherTheyAreOpaque) {
    struct Case {
        const char* what;
        const char* svg;
        bool opaque;
    };
    const Case cases[] = {
        {"a filled rectangle", kSquare, true},
        {"a rectangle with rounded corners",
         R"(<svg viewBox="0 0 40 20" width="40" height="20"><rect width="40" height="20" rx="4" fill="#00ff00"/></svg>)",
         false},
        {"a filled rectangle, half see-through",
         R"(<svg viewBox="0 0 40 20" width="40" height="20"><rect width="40" height="20" fill="#00ff00" fill-opacity="0.5"/></svg>)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir_ / "art.svg";
        std::ofstream(file) << c.svg;
        TextureCache cache(renderer_);
        cache.beginFrame("Level1");
        std::string error;
        TextureCache::Art* art = cache.art(file, error);
        ASSERT_NE(art, nullptr) << error;
        EXPECT_EQ(cache.texture(*art, 80, 40, error).opaque, c.opaque);
    }
}

// A sample starting in a block also reads the row and the column just past it: a block that is
// clear itself but touches colour in that row or column counts as mixed.
TEST(BlocksTest, EachBlockIsClearOneColourOrMixedCountingTheTexelsJustPastIt) {
    constexpr Uint32 kRed = 0xffff0000u;
    // 24 x 16 texels: clear up to column 12, red from there; a blue dot at (20, 3).
    auto texel = [](int x, int y) -> Uint32 {
        if (x == 20 && y == 3) return 0xff0000ffu;
        return x >= 12 ? kRed : 0u;
    };
    const platform::Blocks b = platform::Blocks::of(24, 16, texel);
    ASSERT_EQ(b.columns, 3);
    ASSERT_EQ(b.rows, 2);
    using K = platform::Blocks::Kind;
    const K expected[2][3] = {{K::Clear, K::Mixed, K::Mixed}, {K::Clear, K::Mixed, K::Solid}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "block " << x << ", " << y);
            EXPECT_EQ(b.kinds[b.at(x * 8, y * 8)], expected[y][x]);
        }
    EXPECT_EQ(b.colours[b.at(16, 8)], kRed);
}

}  // namespace
