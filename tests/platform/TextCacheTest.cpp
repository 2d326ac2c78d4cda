// Drawing texts: the two typefaces (the game's letters, plain ones for the ads), a missing font
// left for the next face with one line, a character no face has left out rather than drawn as a
// box, and a text that would not fit its box drawn smaller, never past it.

#include "platform/TextCache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Log.h"
#include "support/Faces.h"

namespace {

using engine::Typeface;
using platform::TextCache;
using platform::TextLook;

class TextCacheTest : public testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // The size of `text` as a cache draws it, 40 pixels a line, in a box it fits.
    static std::pair<int, int> drawn(TextCache& cache, const char* text, Typeface typeface) {
        const platform::DrawnText& d =
            cache.text(text, {.typeface = typeface}, 40.0f, 2000.0f, 400.0f);
        EXPECT_NE(d.texture.texture, nullptr) << d.error;
        return {d.texture.width, d.texture.height};
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    engine::Log log_;
    platform::FontLookup fonts_{"/nonexistent/fonts", log_};
};

TEST_F(TextCacheTest, AdsAreSetInPlainLettersAndTheGameInItsOwn) {
    TextCache cache(renderer_, fonts_);
    test::useGameFaces(cache.faces());
    ASSERT_EQ(cache.error(), "");
    const char* text = "Bubble Bath Bears";
    EXPECT_NE(drawn(cache, text, Typeface::Plain), drawn(cache, text, Typeface::Game))
        << "the two typefaces set the same words to different shapes";
    // Each typeface keeps its own size: asking again gives the same texture, whatever came between.
    const auto plain = drawn(cache, text, Typeface::Plain);
    drawn(cache, "Wash up", Typeface::Game);
    EXPECT_EQ(drawn(cache, text, Typeface::Plain), plain);
    EXPECT_TRUE(cache.faces().failures().empty());
}

TEST_F(TextCacheTest, AMissingFontLeavesItsTextsToTheNextFaceAndSaysWhich) {
    TextCache cache(renderer_, fonts_);
    test::useGameFaces(cache.faces());
    cache.faces().setFile(platform::FaceRole::Plain, "/nonexistent/Plain.ttf");
    EXPECT_EQ(drawn(cache, "Test ad", Typeface::Plain), drawn(cache, "Test ad", Typeface::Game))
        << "the ads in the game's letters";
    ASSERT_EQ(cache.faces().failures().size(), 1u);
    EXPECT_NE(cache.faces().failures()[0].find("/nonexistent/Plain.ttf: cannot open the font"),
              std::string::npos)
        << cache.faces().failures()[0];
}

TEST_F(TextCacheTest, WithoutItsCutDownCopyAFaceIsFoundByItsFamilyAmongTheSystemsFonts) {
    TextCache whole(renderer_, fonts_);
    auto files = platform::readFaceFiles(SK_SOURCE_DIR "/data/fonts.json");
    ASSERT_TRUE(files) << files.error();
    whole.faces().setFaces(*files, "/nonexistent/fonts");
    TextCache cut(renderer_, fonts_);
    test::useGameFaces(cut.faces());
    for (const char* text : {"Wash up", "غسل الصحون", "洗碗"}) {
        const platform::DrawnText& d = whole.text(text, {}, 40.0f, 2000.0f, 400.0f);
        EXPECT_TRUE(d.missing.empty()) << text;
        EXPECT_EQ(d.texture.width, cut.text(text, {}, 40.0f, 2000.0f, 400.0f).texture.width)
            << text << ": the same letters, whole or cut down";
    }
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
}

TEST_F(TextCacheTest, ACharacterNoFaceDrawsIsLeftOutNotDrawnAsABox) {
    TextCache cache(renderer_, fonts_);
    test::useGameFaces(cache.faces());
    const platform::DrawnText& with =
        cache.text("Play\U000E0100\uE000", {}, 40.0f, 2000.0f, 400.0f);
    EXPECT_EQ(with.missing, (std::vector<char32_t>{0xE000})) << "a variation selector is no letter";
    const int width = with.texture.width;
    EXPECT_EQ(width, cache.text("Play", {}, 40.0f, 2000.0f, 400.0f).texture.width);
}

TEST_F(TextCacheTest, ATextTooLongForItsBoxIsDrawnSmallerWithinLimits) {
    TextCache cache(renderer_, fonts_);
    test::useGameFaces(cache.faces());
    const std::string words = "Getting the kitchen ready, it will not take long";
    const platform::DrawnText& roomy = cache.text(words, {}, 40.0f, 2000.0f, 48.0f);
    EXPECT_EQ(roomy.scale, 1.0f);
    EXPECT_EQ(roomy.lines, 1);
    // Two lines' room at 40 pixels, but the width takes three: it shrinks until two fit.
    const platform::DrawnText& tight = cache.text(words, {}, 40.0f, 240.0f, 88.0f);
    EXPECT_LT(tight.scale, 1.0f);
    EXPECT_GE(tight.scale, TextCache::kSmallest);
    EXPECT_LE(tight.texture.height - 2 * tight.pad, 88.0f);
    EXPECT_LE(tight.texture.width - 2 * tight.pad, 240.0f);
    EXPECT_EQ(tight.lines, 2);
}

}  // namespace
