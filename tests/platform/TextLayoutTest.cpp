// Laying out words as their readers expect, measured with the real faces: Arabic joined and
// right to left with its digits left to right inside it, Devanagari in shaped clusters with a
// vowel sign drawn before the letter it follows, a right-to-left paragraph's lines against the
// right, and Chinese broken between characters where no spaces are.

#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "support/Faces.h"

namespace {

using platform::FaceRole;
using platform::PlacedGlyph;
using platform::TextLines;

struct Laid {
    Laid() { test::useGameFaces(faces); }
    platform::TextFaces faces;
    TextLines lay(const char* text, const char* language, float wrap = 0.0f,
                  platform::LineAlign align = platform::LineAlign::Centre) {
        const engine::Language* l = engine::findLanguage(language);
        return platform::layOut(
            faces, {.text = text,
                    .faces = platform::TextFaces::chain(engine::Typeface::Game, l->script),
                    .language = l,
                    .lineHeight = 48.0f,
                    .wrapWidth = wrap,
                    .align = align});
    }
    // The glyph a face draws for a character on its own, unshaped.
    unsigned nominal(FaceRole role, char32_t c) {
        return FT_Get_Char_Index(faces.face(role)->ft(), c);
    }
};

std::vector<PlacedGlyph> leftToRight(std::vector<PlacedGlyph> g) {
    std::stable_sort(g.begin(), g.end(), [](auto& a, auto& b) { return a.x < b.x; });
    return g;
}

TEST(TextLayout, ArabicIsJoinedAndReadFromTheRight) {
    Laid t;
    // "salaam": seen, laam, alif, meem; laam and alif join into one glyph.
    const TextLines l = t.lay("سلام", "ar");
    ASSERT_TRUE(l.missing.empty());
    EXPECT_EQ(l.glyphs.size(), 3u) << "four letters, the laam-alif as one";
    const auto drawn = leftToRight(l.glyphs);
    EXPECT_EQ(drawn.back().source, 0u) << "the first letter is drawn at the right";
    EXPECT_EQ(drawn.front().source, 3u) << "the last at the left";
    EXPECT_NE(drawn.back().glyph, t.nominal(FaceRole::Arabic, U'س'))
        << "the seen in its joined (initial) form, not on its own";
}

TEST(TextLayout, DigitsInsideArabicRunLeftToRight) {
    Laid t;
    // "level 12 is open": the number reads left to right in its place within the sentence.
    const TextLines l = t.lay("المرحلة 12 مفتوحة", "ar");
    const auto drawn = leftToRight(l.glyphs);
    std::vector<unsigned> digits;
    for (const PlacedGlyph& g : drawn)
        if (g.source == 8 || g.source == 9) digits.push_back(g.source);
    EXPECT_EQ(digits, (std::vector<unsigned>{8, 9})) << "1 left of 2";
    EXPECT_EQ(drawn.back().source, 0u) << "the sentence starts at the right";
    const float twelve =
        std::find_if(drawn.begin(), drawn.end(), [](auto& g) { return g.source == 8; })->x;
    for (const PlacedGlyph& g : drawn) {
        if (g.source < 7) {
            EXPECT_GT(g.x, twelve) << "\"level\" is right of the number";
        } else if (g.source > 10) {
            EXPECT_LT(g.x, twelve) << "\"open\" is left of it";
        }
    }
}

TEST(TextLayout, AParagraphRunsTheWayItsFirstLetterReads) {
    Laid t;
    const struct {
        const char* text;
        const char* language;
        bool fromTheRight;
    } kCases[] = {
        {"Colour the Kitchen.", "ar", false},   // an advert's English in the Arabic game
        {"مرحبا Sparkle Kitchen", "en", true},  // Arabic in the English one
        {"12 + 3", "ar", true},                 // no letters: the language's way
    };
    for (const auto& c : kCases) {
        const auto glyphs = t.lay(c.text, c.language).glyphs;
        ASSERT_FALSE(glyphs.empty());
        auto x = [&](bool first) {
            auto g = std::minmax_element(glyphs.begin(), glyphs.end(),
                                         [](auto& a, auto& b) { return a.source < b.source; });
            return (first ? g.first : g.second)->x;
        };
        EXPECT_EQ(x(true) > x(false), c.fromTheRight) << c.text << " starts at the wrong side";
    }
}

TEST(TextLayout, DevanagariIsShapedInClustersWithTheVowelSignFirst) {
    Laid t;
    // "Hindi": ha, sign i, na, virama, da, sign ii. The sign i is typed after the ha and drawn
    // before it; the virama joins na and da.
    const TextLines l = t.lay("हिन्दी", "hi");
    ASSERT_TRUE(l.missing.empty());
    EXPECT_LT(l.glyphs.size(), 6u);
    const auto drawn = leftToRight(l.glyphs);
    EXPECT_NE(drawn[0].glyph, t.nominal(FaceRole::Devanagari, U'ह'));
    EXPECT_EQ(drawn[1].glyph, t.nominal(FaceRole::Devanagari, U'ह'))
        << "the ha comes second, after its vowel sign";
}

TEST(TextLayout, LinesStartWhereTheirReadersStart) {
    Laid t;
    const struct {
        const char* text;
        const char* language;
    } kCases[] = {{"Tidy up the whole kitchen now", "en"}, {"رتّب المطبخ كله الآن يا صديقي", "ar"}};
    for (const auto& c : kCases) {
        const TextLines l = t.lay(c.text, c.language, 320.0f, platform::LineAlign::Start);
        ASSERT_EQ(l.lines, 2) << c.text << " " << l.width;
        // The last line is the shorter one: against the left, or the right for Arabic.
        float left = 1e9f, right = -1e9f;
        for (const PlacedGlyph& g : l.glyphs)
            if (g.y > 48.0f) left = std::min(left, g.x), right = std::max(right, g.x);
        if (engine::findLanguage(c.language)->rightToLeft) {
            EXPECT_GT(left, 48.0f) << "a short last line hangs from the right";
        } else {
            EXPECT_LT(left, 2.0f) << "a short last line starts at the left";
        }
    }
}

TEST(TextLayout, ChineseBreaksBetweenCharactersButNotBeforeAClosingMark) {
    Laid t;
    const TextLines l = t.lay("现在没有视频。请稍后再试！", "zh-Hans", 200.0f);
    EXPECT_GT(l.lines, 1) << "no spaces, still broken to fit";
    EXPECT_LE(l.width, 200.0f);
    for (const PlacedGlyph& g : l.glyphs) {
        if (g.source != 6 && g.source != 12) continue;  // the full stop and the exclamation
        const bool startsALine = std::none_of(l.glyphs.begin(), l.glyphs.end(),
                                              [&](auto& o) { return o.y == g.y && o.x < g.x; });
        EXPECT_FALSE(startsALine) << "a closing mark starts a line";
    }
}

}  // namespace
