// Turned, mirrored and scaled art drawn straight onto a software target lands where SDL's own
// copy puts it, with the same colours, leaving only the edges' antialiasing to differ.

#include "platform/SoftwareBlit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using platform::TurnedRect;

// The largest case, 120 by 60, has a diagonal of about 134, so centred on (100, 100) it reaches at
// most 67 pixels out at any angle and the target's edges never cut it.
constexpr int kSize = 200;
// Opaque, and unlike each of the four art colours, so a pixel that no longer equals it counts as
// drawn on.
constexpr Uint32 kGround = 0xff806040u;

// 40 x 20 texels in four colours, one a quarter, so that a wrong turn or mirror shows.
struct Quarters {
    static constexpr int kWidth = 40, kHeight = 20;
    std::vector<Uint32> texels;
    platform::Blocks blocks;

    Quarters() : texels(kWidth * kHeight) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The seams lie at x = 20 and y = 10: texel (25, 5) is right but not low, so
                // green.
                const bool right = x >= kWidth / 2, low = y >= kHeight / 2;
                texels[y * kWidth + x] = !right && !low  ? 0xffff0000u
                                         : right && !low ? 0xff00ff00u
                                         : !right        ? 0xff0000ffu
                                                         : 0xffffffffu;
            }
        // Built only once the texels are filled, because the callback reads them; a later change
        // to the texels would not reach the blocks.
        blocks = platform::Blocks::of(kWidth, kHeight,
                                      [&](int x, int y) { return texels[y * kWidth + x]; });
    }
    // The view borrows both the texels and the blocks by pointer, so it must not outlive this
    // object. The row length is in bytes, 160 here.
    platform::PixelView view() const {
        return {reinterpret_cast<const Uint8*>(texels.data()), kWidth * 4, kWidth, kHeight,
                &blocks};
    }
};

// The caller owns the surface and frees it.
SDL_Surface* ground() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, kGround);
    return s;
}

// The pitch is in bytes and may include padding, hence the division by four rather than the width.
// This holds only for 32-bit surfaces, and the coordinates are not checked.
Uint32 at(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The largest gap in any one channel, alpha included: 0xff806040 against 0xff80a040 gives 64, from
// green alone. Casting before subtracting keeps a negative gap from wrapping round as unsigned.
int difference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) -
                                       static_cast<int>((b >> shift) & 255)));
    return most;
}

// SDL's drawing of the same rectangle, as the renderer did before drawing it directly.
SDL_Surface* drawnBySdl(const Quarters& art, const TurnedRect& r, SDL_Color tint) {
    SDL_Surface* target = ground();
    // This renderer draws into the target's own pixels, so the surface has to outlive it and holds
    // the result afterwards.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          Quarters::kWidth, Quarters::kHeight);
    SDL_UpdateTexture(texture, nullptr, art.texels.data(), Quarters::kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // SDL samples the nearest texel by default, which would leave hard steps at the colour seams
    // once the art is scaled or turned.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // SDL wants the top left corner before turning: 80 by 40 centred on (100, 100) starts at (60,
    // 80). The null pivot passed below turns it about that same centre.
    const SDL_FRect dst{r.centreX - r.width / 2, r.centreY - r.height / 2, r.width, r.height};
    const int flip = (r.flipX ? SDL_FLIP_HORIZONTAL : 0) | (r.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, r.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // SDL may queue draw commands; presenting carries them out before the surface is read.
    SDL_RenderPresent(renderer);
    // Destroying the renderer also frees its textures, so the texture has to go first.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return target;
}

TEST(SoftwareBlitTest, TurnedMirroredAndScaledArtMatchesSdlsCopy) {
    struct Case {
        const char* what;
        float width, height, angle;
        bool flipX, flipY;
        SDL_Color tint;
    };
    const Case cases[] = {
        {"mirrored", 40, 20, 0, true, false, {255, 255, 255, 255}},
        {"upside down", 40, 20, 0, false, true, {255, 255, 255, 255}},
        {"turned a little", 80, 40, 30, false, false, {255, 255, 255, 255}},
        {"turned a quarter", 80, 40, 90, false, false, {255, 255, 255, 255}},
        {"turned back, mirrored", 80, 40, -135, true, false, {255, 255, 255, 255}},
        {"scaled up and turned", 120, 60, 20, false, false, {255, 255, 255, 255}},
        {"half see-through, tinted", 80, 40, 45, false, false, {255, 128, 255, 128}},
    };
    const Quarters art;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TurnedRect r{.centreX = 100,
                           .centreY = 100,
                           .width = c.width,
                           .height = c.height,
                           .angle = c.angle,
                           .flipX = c.flipX,
                           .flipY = c.flipY};
        SDL_Surface* theirs = drawnBySdl(art, r, c.tint);
        SDL_Surface* ours = ground();
        const SDL_Rect all{0, 0, kSize, kSize};
        ASSERT_TRUE(platform::blendTurned(*ours, all, art.view(),
                                          {0, 0, Quarters::kWidth, Quarters::kHeight},
                                          {0, 0, c.width, c.height}, r, c.tint));
        // At 80 by 40, more than 2880 pixels must be covered and fewer than 360 may be far off. A
        // gap of up to 48 in a channel is put down to blending and rounding.
        int covered = 0, far = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                covered += at(theirs, x, y) != kGround;
                far += difference(at(theirs, x, y), at(ours, x, y)) > 48;
            }
        // Without this, two untouched targets would agree perfectly and pass.
        EXPECT_GT(covered, static_cast<int>(c.width * c.height * 0.9f));
        // Only the edges may differ, where SDL rounds the rectangle to whole pixels first: at
        // most a band of a pixel and a half along the outline.
        EXPECT_LT(far, static_cast<int>(3 * (c.width + c.height))) << "of " << covered;
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
}

TEST(SoftwareBlitTest, ClippedPartsAndTargetsItCannotDrawOn) {
    const Quarters art;
    // Centred on x = 100, the clip's right edge, so the clip cuts the art through its middle.
    const TurnedRect r{.centreX = 100, .centreY = 100, .width = 80, .height = 40, .angle = 30};
    SDL_Surface* target = ground();
    // Only the left half of the target may change.
    ASSERT_TRUE(platform::blendTurned(*target, {0, 0, 100, kSize}, art.view(),
                                      {0, 0, Quarters::kWidth, Quarters::kHeight}, {0, 0, 80, 40},
                                      r, {255, 255, 255, 255}));
    int changedLeft = 0, changedRight = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            (x < 100 ? changedLeft : changedRight) += at(target, x, y) != kGround;
    // Half of 80 by 40 is 1600 pixels, which leaves ample room for the edges. The right side must
    // be exactly zero, so not even antialiasing may spill past the clip.
    EXPECT_GT(changedLeft, 1000);
    EXPECT_EQ(changedRight, 0);
    SDL_FreeSurface(target);

    // Two bytes a pixel instead of four: both the query and the draw's own return value have to be
    // false.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(platform::canBlendOnto(*small));
    EXPECT_FALSE(platform::blendTurned(*small, {0, 0, 8, 8}, art.view(), {0, 0, 40, 20},
                                       {0, 0, 8, 8}, r, {255, 255, 255, 255}));
    SDL_FreeSurface(small);
}

}  // namespace
