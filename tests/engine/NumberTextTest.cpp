// The game's own floating-point text conversions, which the page uses, must give what the
// desktop's library gives, or the page's dumps and log lines would differ from the desktop's:
// compared here against it.

#include "engine/NumberTextFallback.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

template <class T>
std::string desktop(T value) {
    // The shortest text of a double takes at most 24 characters, so 64 leave ample room.
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is cut at the returned end.
    return ec == std::errc() ? std::string(text, end) : "?";
}

template <class T>
std::string page(T value) {
    char text[64];
    auto [end, ec] = engine::fallback::writeShortest(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "?";
}

// How many of `count` values of random bit patterns the page writes differently (the first few
// are reported).
template <class T, class Bits, class Random>
int differingOnRandomBits(Random random, int count) {
    int differing = 0;
    for (int i = 0; i < count; ++i) {
        // Random bits reach subnormals, infinities and both signs, which numbers drawn from a
        // range would hardly ever hit.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        if (std::isnan(value)) continue;
        // The count goes up only when the texts differ, because && skips it otherwise. The first
        // four mismatches are reported, the later ones just counted.
        if (page(value) != desktop(value) && ++differing < 5)
            ADD_FAILURE() << desktop(value) << " vs " << page(value);
    }
    return differing;
}

TEST(NumberText, WritesFloatsAsTheDesktopDoes) {
    // The edges of the format: both zeros, values around the switch between plain and exponent
    // notation, the largest, the smallest normal and the smallest subnormal float, infinity, and
    // 2^24, above which floats skip whole numbers.
    const float special[] = {0.0f,
                             -0.0f,
                             1.0f,
                             -1.5f,
                             0.1f,
                             25.95f,
                             1e10f,
                             1e-4f,
                             1e-5f,
                             123456.0f,
                             1234567.0f,
                             12345678.0f,
                             0.000123f,
                             3.4028235e38f,
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::infinity(),
                             16777216.0f,
                             8388608.5f};
    for (float f : special) EXPECT_EQ(page(f), desktop(f)) << desktop(f);
    // Every power of two (where the rounding interval is lopsided) and random bit patterns.
    for (int e = -149; e <= 127; ++e) {
        // From 2^-149, the smallest subnormal, to 2^127, the largest power of two a float holds.
        // ldexp is exact over this range.
        const float f = std::ldexp(1.0f, e);
        EXPECT_EQ(page(f), desktop(f));
    }
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments. The fixed seed makes a mismatch repeatable.
    EXPECT_EQ((differingOnRandomBits<float, std::uint32_t>(std::mt19937(7), 200000)), 0);
}

TEST(NumberText, WritesDoublesAsTheDesktopDoes) {
    for (double d : {0.1, 121.88333333333334, 1e22, 5e-324, 1.0 / 3.0})
        EXPECT_EQ(page(d), desktop(d));
    EXPECT_EQ((differingOnRandomBits<double, std::uint64_t>(std::mt19937_64(11), 50000)), 0);
}

TEST(NumberText, WritesNothingPastTheEnd) {
    char text[4];
    // "0.12345" needs seven characters and the buffer holds four. As with to_chars, the error then
    // comes with the end of the buffer as the pointer.
    auto [end, ec] = engine::fallback::writeShortest(text, text + sizeof text, 0.12345f);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(end, text + sizeof text);
}

TEST(NumberText, ReadsAsTheDesktopDoes) {
    // What a replay, a sound file or an SVG may hold, well formed or not.
    const char* texts[] = {"1.5",  "-0.07",     "3",     ".5",      "5.",    "1e3",  "1E-3",
                           "2.5e", "2.5e+",     "+1",    " 1",      "-",     ".",    "",
                           "inf",  "-Infinity", "nan",   "nan(12)", "0x1p3", "1e40", "1e-50",
                           "12px", "4.2 -1.2",  "1.2.3", "--1",     "e5"};
    for (const char* text : texts) {
        const std::string s = text;
        float want = -99.0f;
        float got = -99.0f;
        const auto a = std::from_chars(s.data(), s.data() + s.size(), want);
        const auto b = engine::fallback::readNumber(s.data(), s.data() + s.size(), got);
        EXPECT_EQ(b.ec, a.ec) << '"' << s << '"';
        // Both must stop at the same character: after 2 for "12px", after 3 for "2.5e", whose
        // unfinished exponent is not taken, and after 0 for "+1", as from_chars accepts no plus
        // sign.
        EXPECT_EQ(b.ptr - s.data(), a.ptr - s.data()) << '"' << s << '"';
        // NaN is not equal to itself, so for the NaN texts only the error code and the stopping
        // place are compared.
        if (a.ec == std::errc() && !std::isnan(want)) {
            EXPECT_EQ(got, want) << '"' << s << '"';
        }
        // The same texts again as doubles, since the range differs: 1e40 is too large for a float
        // but an ordinary double.
        double wantD = 0.0;
        double gotD = 0.0;
        const auto c = std::from_chars(s.data(), s.data() + s.size(), wantD);
        const auto d = engine::fallback::readNumber(s.data(), s.data() + s.size(), gotD);
        EXPECT_EQ(d.ec, c.ec) << '"' << s << '"';
        if (c.ec == std::errc() && !std::isnan(wantD)) {
            EXPECT_EQ(gotD, wantD) << '"' << s << '"';
        }
    }
}

TEST(NumberText, ReadsBackWhatItWrites) {
    std::mt19937 random(3);
    for (int i = 0; i < 20000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaNs are left out, so the comparison below is between finite numbers.
        if (!std::isfinite(f)) continue;
        const std::string text = page(f);
        float back = 0.0f;
        engine::fallback::readNumber(text.data(), text.data() + text.size(), back);
        // Exact equality, without a tolerance: a shortest text is only right if it leads back to
        // the very same float.
        ASSERT_EQ(back, f) << text;
    }
}

}  // namespace
