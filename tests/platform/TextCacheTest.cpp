// The two typefaces: the game's letters, and plain ones for the ads; each stands in for the
// other when its font is missing rather than leave a text without words.

#include "platform/TextCache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Log.h"

namespace {

using engine::Typeface;
using platform::TextCache;
using platform::TextFamilies;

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

    // The size of `text` as a cache draws it, 40 pixels a line.
    static std::pair<int, int> drawn(TextCache& cache, const char* text, Typeface typeface) {
        std::string error;
        const platform::Texture t = cache.texture(text, typeface, 40.0f, 2000.0f, error);
        EXPECT_NE(t.texture, nullptr) << error;
        return {t.width, t.height};
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    engine::Log log_;
    platform::FontLookup fonts_{"/nonexistent/fonts", log_};
};

TEST_F(TextCacheTest, AdsAreSetInPlainLettersAndTheGameInItsOwn) {
    TextCache cache(renderer_, fonts_);
    ASSERT_EQ(cache.error(), "");
    ASSERT_EQ(cache.plainError(), "");
    const char* text = "Bubble Bath Bears";
    EXPECT_NE(drawn(cache, text, Typeface::Plain), drawn(cache, text, Typeface::Game))
        << "the two typefaces set the same words to different shapes";
    // Each typeface keeps its own size: asking again gives the same texture, whatever came between.
    const auto plain = drawn(cache, text, Typeface::Plain);
    drawn(cache, "Wash up", Typeface::Game);
    EXPECT_EQ(drawn(cache, text, Typeface::Plain), plain);
}

TEST_F(TextCacheTest, ATypefaceWhoseFontIsMissingIsSetInTheOthersTheLookupSayingWhich) {
    const struct {
        const char* missing;
        TextFamilies families;
        Typeface stands, in;
    } cases[] = {
        {"No Such Plain", {.plain = "No Such Plain"}, Typeface::Plain, Typeface::Game},
        {"No Such Game", {.game = "No Such Game"}, Typeface::Game, Typeface::Plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        engine::Log log;
        platform::FontLookup fonts("/nonexistent/fonts", log);
        TextCache cache(renderer_, fonts, c.families);
        EXPECT_EQ(drawn(cache, "Test ad", c.stands), drawn(cache, "Test ad", c.in));
        EXPECT_EQ(cache.error() + cache.plainError(), "");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines().front().find(std::string("\"") + c.missing + "\""),
                  std::string::npos);
    }
}

TEST_F(TextCacheTest, WithBothFontsMissingNoTextIsDrawnAndTheLookupSaysWhich) {
    TextCache cache(renderer_, fonts_, {.game = "No Such Game", .plain = "No Such Plain"});
    std::string error;
    EXPECT_EQ(cache.texture("Play", Typeface::Plain, 40.0f, 400.0f, error).texture, nullptr);
    EXPECT_EQ(cache.texture("Play", Typeface::Game, 40.0f, 400.0f, error).texture, nullptr);
    EXPECT_EQ(error, "") << "the lookup's lines are the lines about it";
    EXPECT_EQ(log_.lines().size(), 2u);
}

}  // namespace
