#include "platform/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace platform {

namespace {

constexpr int kOne = 1 << 16;  // 16.16 fixed point

// Values of a * i + b for integer pixel columns i, and where they lie in [lo, hi).
struct Line {
    double a, b;
};

// Narrows the columns [first, last] to those where `f` lies in [lo, hi).
void narrow(const Line& f, double lo, double hi, double& first, double& last) {
    constexpr double kTiny = 1e-9;
    if (std::fabs(f.a) < kTiny) {
        if (f.b < lo || f.b >= hi) last = first - 1;
        return;
    }
    double from = (lo - f.b) / f.a, to = (hi - f.b) / f.a;
    if (from > to) std::swap(from, to);
    first = std::max(first, std::ceil(from - kTiny));
    // Half open: a column exactly at the far bound is outside.
    last = std::min(last, std::ceil(to - kTiny) - 1);
}

// Two channels at once (bits 0-7 and 16-23): p * (256 - w) + q * w, over 256.
inline std::uint32_t mixPair(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    return ((p * (256 - w) + q * w) >> 8) & 0x00ff00ffu;
}

inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    return mixPair(p & 0x00ff00ffu, q & 0x00ff00ffu, w) |
           (mixPair((p >> 8) & 0x00ff00ffu, (q >> 8) & 0x00ff00ffu, w) << 8);
}

// x * y / 255, rounded.
inline std::uint32_t times(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t v = x * y + 128;
    return (v + (v >> 8)) >> 8;
}

inline std::uint32_t texel(const Uint8* pixels, int pitch, int x, int y) {
    std::uint32_t v;
    std::memcpy(&v, pixels + static_cast<std::ptrdiff_t>(y) * pitch + x * 4, 4);
    return v;
}

// Blends `p`, premultiplied ARGB, over the pixel at `out`.
inline void blendPremultiplied(Uint8* out, std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0) return;
    if (a < 255) {
        std::uint32_t d;
        std::memcpy(&d, out, 4);
        const std::uint32_t keep = 255 - a;
        p = ((a + times(d >> 24, keep)) << 24) |
            ((((p >> 16) & 255) + times((d >> 16) & 255, keep)) << 16) |
            ((((p >> 8) & 255) + times((d >> 8) & 255, keep)) << 8) |
            ((p & 255) + times(d & 255, keep));
    }
    std::memcpy(out, &p, 4);
}

// How many steps of `step` from `at` (16.16) stay in block `block` of texels.
inline int stepsInBlock(std::int32_t at, std::int32_t step, int block) {
    if (step > 0) {
        const std::int32_t next = (block + 1) * Blocks::kBlock * kOne;
        return (next - at + step - 1) / step;
    }
    if (step < 0) {
        const std::int32_t start = block * Blocks::kBlock * kOne;
        return (at - start) / -step + 1;
    }
    return std::numeric_limits<int>::max();
}

// Bilinear samples of the art, tinted, blended onto the target.
struct Sampler {
    const PixelView& art;
    int lastU, lastV;
    SDL_Color tint;
    bool tinted;

    void blend(Uint8* out, std::int32_t u, std::int32_t v) const {
        const int u0 = u >> 16, v0 = v >> 16;
        const int u1 = std::min(u0 + 1, lastU), v1 = std::min(v0 + 1, lastV);
        const std::uint32_t p00 = texel(art.pixels, art.pitch, u0, v0);
        const std::uint32_t p01 = texel(art.pixels, art.pitch, u1, v0);
        const std::uint32_t p10 = texel(art.pixels, art.pitch, u0, v1);
        const std::uint32_t p11 = texel(art.pixels, art.pitch, u1, v1);
        if (((p00 | p01 | p10 | p11) >> 24) == 0) return;  // all four clear
        const std::uint32_t wu = (u >> 8) & 255, wv = (v >> 8) & 255;
        const bool flat = p00 == p01 && p00 == p10 && p00 == p11;
        const std::uint32_t p = flat ? p00 : mix(mix(p00, p01, wu), mix(p10, p11, wu), wv);
        const std::uint32_t a = times(p >> 24, tint.a);
        std::uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (tinted) {
            r = times(r, tint.r);
            g = times(g, tint.g);
            b = times(b, tint.b);
        }
        blendPremultiplied(out, (a << 24) | (times(r, a) << 16) | (times(g, a) << 8) | times(b, a));
    }
};

}  // namespace

bool canBlendOnto(const SDL_Surface& target) {
    const Uint32 f = target.format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

bool blendTurned(SDL_Surface& target, const SDL_Rect& clip, const PixelView& art,
                 const SDL_Rect& source, const SDL_FRect& part, const TurnedRect& rect,
                 SDL_Color tint) {
    if (!canBlendOnto(target)) return false;
    if (art.pixels == nullptr || source.w <= 0 || source.h <= 0 || part.w <= 0.0f ||
        part.h <= 0.0f || tint.a == 0)
        return true;
    SDL_Rect area;
    const SDL_Rect whole{0, 0, target.w, target.h};
    if (!SDL_IntersectRect(&clip, &whole, &area)) return true;

    const double angle = rect.angle * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    // The rectangle's own coordinates of a pixel's centre (px, py) on the target:
    //   lx = c (px - cx) + s (py - cy) + w / 2,   ly = -s (px - cx) + c (py - cy) + h / 2,
    // then mirrored, then mapped from the part onto the source texels.
    const double fx = rect.flipX ? -1.0 : 1.0, fy = rect.flipY ? -1.0 : 1.0;
    const double kx = source.w / static_cast<double>(part.w);
    const double ky = source.h / static_cast<double>(part.h);
    // Reach of the turned rectangle, to skip rows it cannot touch.
    const double reachY = 0.5 * (std::fabs(s) * rect.width + std::fabs(c) * rect.height);
    const int top = std::max(area.y, static_cast<int>(std::floor(rect.centreY - reachY)));
    const int bottom =
        std::min(area.y + area.h - 1, static_cast<int>(std::ceil(rect.centreY + reachY)));
    const int lastU = source.x + source.w - 1, lastV = source.y + source.h - 1;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    // Each block of one colour, tinted and premultiplied by its alpha, ready to blend.
    thread_local std::vector<std::uint32_t> solid;
    const Blocks* blocks = art.blocks;
    if (blocks != nullptr) {
        solid.resize(blocks->kinds.size());
        for (std::size_t i = 0; i < solid.size(); ++i) {
            if (blocks->kinds[i] != Blocks::Solid) continue;
            const std::uint32_t p = blocks->colours[i];
            const std::uint32_t a = times(p >> 24, tint.a);
            const std::uint32_t r = times(times((p >> 16) & 255, tint.r), a);
            const std::uint32_t g = times(times((p >> 8) & 255, tint.g), a);
            const std::uint32_t b = times(times(p & 255, tint.b), a);
            solid[i] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }

    for (int y = top; y <= bottom; ++y) {
        const double dy = y + 0.5 - rect.centreY;
        const double dx0 = 0.5 - rect.centreX;  // column 0's centre from the rectangle's centre
        const Line lx{c, c * dx0 + s * dy + rect.width * 0.5};
        const Line ly{-s, -s * dx0 + c * dy + rect.height * 0.5};
        // Mirrored, then within the part.
        const Line tx{fx * lx.a, fx * lx.b + (rect.flipX ? rect.width : 0.0)};
        const Line ty{fy * ly.a, fy * ly.b + (rect.flipY ? rect.height : 0.0)};
        double first = area.x, last = area.x + area.w - 1;
        narrow(tx, part.x, part.x + part.w, first, last);
        narrow(ty, part.y, part.y + part.h, first, last);
        if (first > last) continue;
        // Texel coordinates, centres at whole numbers, of the first column, and their steps.
        const double u0 = source.x + (tx.a * first + tx.b - part.x) * kx - 0.5;
        const double v0 = source.y + (ty.a * first + ty.b - part.y) * ky - 0.5;
        auto fixed = [](double v) { return static_cast<std::int32_t>(std::lround(v * kOne)); };
        std::int32_t u = fixed(u0), v = fixed(v0);
        const std::int32_t du = fixed(tx.a * kx), dv = fixed(ty.a * ky);
        auto* row =
            static_cast<Uint8*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch;
        Sampler sampler{art, lastU, lastV, tint, tinted};
        const int end = static_cast<int>(last) + 1;
        for (int x = static_cast<int>(first); x < end;) {
            const std::int32_t uc = std::clamp(u, source.x * kOne, lastU * kOne);
            const std::int32_t vc = std::clamp(v, source.y * kOne, lastV * kOne);
            Uint8* out = row + x * 4;
            if (blocks == nullptr || uc != u || vc != v) {  // at the art's edge: one by one
                sampler.blend(out, uc, vc);
                ++x, u += du, v += dv;
                continue;
            }
            // The columns whose samples start in this block, handled as one.
            const int bu = (uc >> 16) / Blocks::kBlock, bv = (vc >> 16) / Blocks::kBlock;
            const int n = std::min({end - x, stepsInBlock(uc, du, bu), stepsInBlock(vc, dv, bv)});
            const std::size_t at = static_cast<std::size_t>(bv * blocks->columns + bu);
            const Uint8 kind = blocks->kinds[at];
            if (kind == Blocks::Solid) {
                for (int k = 0; k < n; ++k) blendPremultiplied(out + k * 4, solid[at]);
            } else if (kind == Blocks::Mixed) {
                for (int k = 0; k < n; ++k) sampler.blend(out + k * 4, u + k * du, v + k * dv);
            }
            x += n, u += n * du, v += n * dv;
        }
    }
    return true;
}

}  // namespace platform
