// The icon tool: plain icons with the art to their edges, and maskable ones whose art stays
// inside the middle circle that every home screen's crop keeps, on a ground that fills the rest.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kTool = SK_BINARY_DIR "/tools/draw-icons";
// Must match the colour passed after --maskable in the first test, as kArt must match the fill in
// SetUp, because same() allows no tolerance.
constexpr SDL_Color kGround{0xff, 0xe3, 0xc2, 255};
constexpr SDL_Color kArt{0x33, 0x66, 0xcc, 255};

class DrawIconsTest : public testing::Test {
protected:
    // The worst art for a crop: a square of one colour to the very corners of its frame.
    void SetUp() override {
        // The temporary stream closes at the end of the statement, so the whole SVG is on disk
        // before the tool reads it.
        std::ofstream(art()) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" )"
                             << R"(width="10" height="10"><rect width="10" height="10" )"
                             << R"(fill="#3366cc"/></svg>)";
    }
    fs::path art() const { return dir_ / "art.svg"; }
    fs::path out() const { return dir_ / "icons"; }
    // The arguments follow the art and the output folder, so they begin where the tool expects its
    // first size.
    test::RunResult draw(const std::string& args) {
        return test::runCommand(kTool + " " + art().string() + " " + out().string() + " " + args);
    }

    test::ScratchDir dir_;
};

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which may be more than 4 * w. The surface must already be
    // RGBA32, whose bytes lie in the order R, G, B, A on any machine, and x and y must be inside
    // it.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(DrawIconsTest, MaskableArtStaysInsideTheSafeCircleOnAGroundToTheEdges) {
    // Sizes before --maskable give plain icons and those after it maskable ones, so 64 is drawn
    // both ways under different names.
    const test::RunResult run = draw("64 --maskable '#ffe3c2' 64 192");
    ASSERT_EQ(run.status, 0) << run.output;

    SDL_Surface* plain = IMG_Load((out() / "icon-64.png").c_str());
    ASSERT_NE(plain, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(plain, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_TRUE(same(pixel(rgba, 0, 0), kArt)) << "a plain icon's art reaches its corners";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(plain);

    for (const int size : {64, 192}) {
        SCOPED_TRACE(size);
        SDL_Surface* loaded =
            IMG_Load((out() / ("icon-maskable-" + std::to_string(size) + ".png")).c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* icon = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(icon->w, size);
        ASSERT_EQ(icon->h, size);
        const double middle = size / 2.0, safe = 0.4 * size;
        int outside = 0;
        // Distances run from pixel centres: at size 64 the corner pixel is about 44.5 from the
        // middle, beyond the 25.6 allowed, so it must be pure ground.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (std::hypot(x + 0.5 - middle, y + 0.5 - middle) > safe &&
                    !same(pixel(icon, x, y), kGround))
                    ++outside;
        EXPECT_EQ(outside, 0) << "pixels beyond the safe circle that are not the ground";
        // As large as it fits: the square's half side inside the circle is 0.28 of the width.
        const int reach = static_cast<int>(middle + 0.26 * size);
        // At size 64 the tool shrinks the square to 36 pixels, covering columns 14 to 49. Column
        // 48 is therefore still art, and art drawn much too small would fail here.
        EXPECT_TRUE(same(pixel(icon, reach, static_cast<int>(middle)), kArt));
        EXPECT_TRUE(same(pixel(icon, static_cast<int>(middle), static_cast<int>(middle)), kArt));
        SDL_FreeSurface(icon);
    }
}

TEST_F(DrawIconsTest, BadArgumentsAreRefusedByName) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"15", "size \"15\" is not a whole number of pixels from 16 to 1024"},
        {"64 --maskable", "--maskable needs a ground colour as #rrggbb"},
        {"64 --maskable red 64", "--maskable needs a ground colour as #rrggbb"},
    };
    // In the --maskable cases the leading 64 is accepted and drawn first, yet the later bad
    // argument still decides the exit status.
    for (const auto& c : cases) {
        const test::RunResult run = draw(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
    }
}

}  // namespace
