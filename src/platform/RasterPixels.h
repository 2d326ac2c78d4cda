#pragma once
// Art rasterised into memory at one size, ready to become a texture. It may be made on any
// thread (a window's art is rasterised by workers while the frames go on); only the texture is
// made on the renderer's.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/ArtBlocks.h"
#include "platform/SvgArt.h"

namespace platform {

class RasterPixels {
public:
    /// Rasterises `art` at `width` x `height`: in ARGB8888 with its blocks for SDL's software
    /// renderer (`software`), as SvgArt gives them otherwise. See ok() and error().
    static RasterPixels of(const SvgArt& art, int width, int height, bool software);

    RasterPixels() = default;
    ~RasterPixels();
    RasterPixels(RasterPixels&& other) noexcept;
    RasterPixels& operator=(RasterPixels&& other) noexcept;
    RasterPixels(const RasterPixels&) = delete;
    RasterPixels& operator=(const RasterPixels&) = delete;

    bool ok() const { return surface_ != nullptr; }
    /// Why there are no pixels (naming the file).
    const std::string& error() const { return error_; }
    /// The pixels. For the software renderer they are ARGB8888 whatever the surface says (they
    /// were turned so where they lie), to be copied into a texture of that format.
    const SDL_Surface* surface() const { return surface_; }
    /// Every pixel fully opaque.
    bool opaque() const { return opaque_; }
    /// The blocks (software only), handed over to the texture made from these pixels.
    std::unique_ptr<Blocks> takeBlocks() { return std::move(blocks_); }

private:
    SDL_Surface* surface_ = nullptr;
    bool opaque_ = false;
    std::unique_ptr<Blocks> blocks_;
    std::string error_;
};

}  // namespace platform
