#include "platform/RasterPixels.h"

#include <utility>

namespace platform {

namespace {
Uint32 argbAt(const SDL_Surface* s, int x, int y) {
    Uint32 v;
    SDL_memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    return v;
}

bool everyPixelOpaque(const SDL_Surface* s) {
    // A row's pixels and-ed together keep the alpha bits all set only when every pixel has
    // them: one test a row, and a loop simple enough to be quick in the page too (the wall's
    // million pixels took some 15 ms there a byte at a time).
    const Uint32 alpha = s->format->Amask;
    if (alpha == 0) return true;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        Uint32 all = ~Uint32{0};
        for (int x = 0; x < s->w; ++x) all &= row[x];
        if ((all & alpha) != alpha) return false;
    }
    return true;
}
}  // namespace

RasterPixels RasterPixels::of(const SvgArt& art, int width, int height, bool software) {
    RasterPixels r;
    SDL_Surface* surface = art.rasterize(width, height, r.error_);
    if (surface == nullptr) return r;
    r.surface_ = surface;
    r.opaque_ = everyPixelOpaque(surface);
    if (software) {
        // In the software renderer's own format, so that making its texture is one copy: the
        // red and blue bytes swap places where they are, with no second image of the art.
        if (SDL_ConvertPixels(width, height, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                              surface->pitch) != 0) {
            r.error_ = "cannot convert the art (" + std::string(SDL_GetError()) + ")";
            SDL_FreeSurface(std::exchange(r.surface_, nullptr));
            return r;
        }
        r.blocks_ = std::make_unique<Blocks>(
            Blocks::of(width, height, [&](int x, int y) { return argbAt(surface, x, y); }));
    }
    return r;
}

RasterPixels::~RasterPixels() {
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

RasterPixels::RasterPixels(RasterPixels&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      opaque_(other.opaque_),
      blocks_(std::move(other.blocks_)),
      error_(std::move(other.error_)) {}

RasterPixels& RasterPixels::operator=(RasterPixels&& other) noexcept {
    if (this == &other) return *this;
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    opaque_ = other.opaque_;
    blocks_ = std::move(other.blocks_);
    error_ = std::move(other.error_);
    return *this;
}

}  // namespace platform
