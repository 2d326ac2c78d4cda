#pragma once
// Sprite textures of the current scene, rasterised from their SVG files. Art that keeps its size
// on screen is rasterised at exactly that size, so it is copied pixel for pixel; art whose size
// changes from frame to frame (a pulse, a window being resized) is drawn scaled from textures
// at steps of a quarter octave, so that it does not rasterise every frame, and gets its exact
// texture once it holds still for a frame. Textures that have not been drawn for a while, and
// everything when the scene changes, are let go.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/SvgArt.h"

namespace platform {

/// The art cut into blocks of kBlock x kBlock texels, each known to be clear, one colour or
/// mixed, counting the row and column just past it too: a bilinear sample whose first texel
/// lies in a clear block reads only transparency, and one in a block of one colour reads that
/// colour. Flat cartoon art is mostly such blocks, so turned art is drawn without sampling them.
struct Blocks {
    static constexpr int kBlock = 8;
    enum Kind : Uint8 { Clear, Mixed, Solid };
    int columns = 0;
    int rows = 0;
    std::vector<Uint8> kinds;     // row by row
    std::vector<Uint32> colours;  // a Solid block's colour, ARGB8888

    /// Worked out from `texel(x, y)`, each texel as ARGB8888.
    template <class Texel>
    static Blocks of(int width, int height, Texel texel);
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>((y / kBlock) * columns + x / kBlock);
    }
};

/// Pixels in memory, four bytes each in SDL_PIXELFORMAT_ARGB8888 order.
struct PixelView {
    const Uint8* pixels = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int width = 0;
    int height = 0;
    const Blocks* blocks = nullptr;
};

/// A texture ready to draw and its size in pixels.
struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// Every pixel of the art is fully opaque, so it can be drawn without blending.
    bool opaque = false;
    /// Software renderer only: the art's blocks; lives as long as the texture.
    const Blocks* blocks = nullptr;
};

template <class Texel>
Blocks Blocks::of(int width, int height, Texel texel) {
    Blocks b;
    b.columns = (width + kBlock - 1) / kBlock;
    b.rows = (height + kBlock - 1) / kBlock;
    b.kinds.assign(static_cast<std::size_t>(b.columns * b.rows), Clear);
    b.colours.assign(b.kinds.size(), 0);
    for (int by = 0; by < b.rows; ++by)
        for (int bx = 0; bx < b.columns; ++bx) {
            const Uint32 first = texel(bx * kBlock, by * kBlock);
            bool clear = true, solid = true;
            const int lastX = std::min(width - 1, (bx + 1) * kBlock);
            const int lastY = std::min(height - 1, (by + 1) * kBlock);
            for (int y = by * kBlock; y <= lastY; ++y)
                for (int x = bx * kBlock; x <= lastX; ++x) {
                    const Uint32 t = texel(x, y);
                    clear = clear && (t >> 24) == 0;
                    solid = solid && t == first;
                }
            const std::size_t i = static_cast<std::size_t>(by * b.columns + bx);
            b.kinds[i] = clear ? Clear : solid ? Solid : Mixed;
            b.colours[i] = first;
        }
    return b;
}

class TextureCache {
public:
    /// One SVG file of the scene and the textures made from it so far.
    class Art {
    public:
        float width() const { return svg_.width(); }
        float height() const { return svg_.height(); }

    private:
        friend class TextureCache;
        struct Raster {
            Texture texture;
            bool exact = false;  // made for exactly its size on screen, not a size step
            long lastUsed = 0;
            std::unique_ptr<Blocks> blocks;  // what texture.blocks points to
        };
        explicit Art(SvgArt svg) : svg_(std::move(svg)) {}
        SvgArt svg_;
        std::vector<Raster> rasters_;
        // The sizes asked for in the last frame it was drawn, and which frame that was.
        std::vector<std::pair<int, int>> asked_, askedBefore_;
        long askedIn_ = -1;
    };

    /// Largest texture side made; art drawn bigger than this is stretched.
    static constexpr int kMaxSide = 4096;
    /// Frames a texture stays after it was last drawn.
    static constexpr long kKeepFrames = 120;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Called at the start of each drawn frame with the active scene's name: a new scene
    /// starts an empty cache; textures unused for kKeepFrames frames are destroyed.
    void beginFrame(const std::string& scene);

    /// The art of an SVG file, read on first use; null with `error` when it cannot be read.
    Art* art(const std::filesystem::path& file, std::string& error);
    /// A texture of `art` for drawing exactly `pixelWidth` x `pixelHeight` screen pixels (at
    /// least 1 x 1): of that very size when the art was drawn at it in the frame before too, or
    /// has no texture yet; else a size step covering it (see rasterSize). Null with `error` when
    /// the art cannot be rasterised (texture.texture == nullptr).
    Texture texture(Art& art, int pixelWidth, int pixelHeight, std::string& error);

    /// The size step that serves art of `width` x `height` drawn at the given pixels: the art's
    /// own aspect, scaled to cover that size, rounded up to a quarter octave.
    static std::pair<int, int> rasterSize(float width, float height, float pixelWidth,
                                          float pixelHeight);

    /// Whether the textures are those of SDL's software renderer, whose pixels pixels() reads.
    bool software() const { return software_; }
    /// The pixels of a texture made here (software renderer only; empty otherwise), valid until
    /// the texture is let go.
    static PixelView pixels(const Texture& texture);

    /// How many rasterisations have been done since construction (for tests and measuring).
    std::size_t rasterizations() const { return rasterizations_; }
    /// How many textures are alive now.
    std::size_t textureCount() const;

private:
    void clear();
    /// Rasterises into a new raster of `art` (null with `error` when it cannot).
    Art::Raster* make(Art& art, int width, int height, bool exact, std::string& error);

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::string scene_;
    bool started_ = false;
    long frame_ = 0;
    std::map<std::string, std::unique_ptr<Art>, std::less<>> arts_;
    std::size_t rasterizations_ = 0;
};

}  // namespace platform
