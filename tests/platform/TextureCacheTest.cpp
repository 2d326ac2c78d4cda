// Sprite art rasterised at its drawn size: SVG sizing, the size steps of the texture cache,
// re-rasterising at a new size, and letting go of old textures and old scenes.

#include "platform/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

TEST_F(TextureCacheTest, NewSizeRasterisesAgainAndNearbySizesShareATexture) {
    TextureCache cache(renderer_);
    cache.beginFrame("Level1");
    std::string error;
    TextureCache::Art* art = cache.art(file_, error);
    ASSERT_NE(art, nullptr) << error;

    const platform::Texture small = cache.texture(*art, 100, 50, error);
    ASSERT_NE(small.texture, nullptr) << error;
    EXPECT_GE(small.width, 100);
    // 100 / 40 = 2.5 and 104 / 40 = 2.6 both round up to 2.828, so they share one texture of 113 x
    // 57.
    EXPECT_EQ(cache.texture(*art, 104, 52, error).texture,
              small.texture);  // a resize within a step
    EXPECT_EQ(cache.rasterizations(), 1u);

    const platform::Texture big = cache.texture(*art, 300, 150, error);  // the window grew
    EXPECT_NE(big.texture, small.texture);
    EXPECT_GE(big.width, 300);
    // One step is a factor of about 1.19, so a texture is never that much wider than asked; here
    // 7.5 rounds up to 8, giving 320.
    EXPECT_LT(big.width, 300 * 1.2);
    EXPECT_EQ(cache.rasterizations(), 2u);
    EXPECT_EQ(cache.texture(*art, 100, 50, error).texture, small.texture);  // and shrank back
    EXPECT_EQ(cache.rasterizations(), 2u);
}

TEST_F(TextureCacheTest, UnusedTexturesAndOldScenesAreLetGo) {
    TextureCache cache(renderer_);
    std::string error;
    cache.beginFrame("Level1");
    TextureCache::Art* art = cache.art(file_, error);
    ASSERT_NE(art, nullptr);
    cache.texture(*art, 100, 50, error);
    cache.texture(*art, 300, 150, error);
    // One frame more than the cache keeps an unused texture. Asking for the big one in each frame
    // keeps it in use while the small one ages out.
    for (long f = 0; f < TextureCache::kKeepFrames + 1; ++f) {
        cache.beginFrame("Level1");
        cache.texture(*art, 300, 150, error);  // only the big one is still drawn
    }
    EXPECT_EQ(cache.textureCount(), 1u);

    cache.beginFrame("Level2");
    EXPECT_EQ(cache.textureCount(), 0u);
    // The pointer from "Level1" is not used again after the scene changes; the art is fetched
    // anew.
    art = cache.art(file_, error);  // read again for the new scene
    ASSERT_NE(art, nullptr);
    cache.texture(*art, 300, 150, error);
    // Two from the first scene and one from the second: the count runs on across scenes, and the
    // big texture had to be made again.
    EXPECT_EQ(cache.rasterizations(), 3u);
}

}  // namespace
