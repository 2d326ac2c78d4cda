#pragma once
// Sprite textures of the current scene, rasterised from their SVG files at the size they are
// drawn. Sizes are rounded up to steps of a quarter octave, so a window being resized or a
// button pulsing reuses a few textures instead of rasterising every frame; textures that have
// not been drawn for a while, and everything when the scene changes, are let go.

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/SvgArt.h"

namespace platform {

/// A texture ready to draw and its size in pixels.
struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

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
            long lastUsed = 0;
        };
        explicit Art(SvgArt svg) : svg_(std::move(svg)) {}
        SvgArt svg_;
        std::vector<Raster> rasters_;
    };

    /// Largest texture side made; art drawn bigger than this is stretched.
    static constexpr int kMaxSide = 4096;
    /// Frames a texture stays after it was last drawn.
    static constexpr long kKeepFrames = 120;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Called at the start of each drawn frame with the active scene's name: a new scene
    /// starts an empty cache; textures unused for kKeepFrames frames are destroyed.
    void beginFrame(const std::string& scene);

    /// The art of an SVG file, read on first use; null with `error` when it cannot be read.
    Art* art(const std::filesystem::path& file, std::string& error);
    /// A texture of `art` for drawing `pixelWidth` x `pixelHeight` screen pixels: the art's own
    /// aspect, scaled to cover that size, rounded up to a size step. Null with `error` when the
    /// art cannot be rasterised (texture.texture == nullptr).
    Texture texture(Art& art, float pixelWidth, float pixelHeight, std::string& error);

    /// The raster size texture() uses for art of `width` x `height` drawn at the given pixels.
    static std::pair<int, int> rasterSize(float width, float height, float pixelWidth,
                                          float pixelHeight);

    /// How many rasterisations have been done since construction (for tests and measuring).
    std::size_t rasterizations() const { return rasterizations_; }
    /// How many textures are alive now.
    std::size_t textureCount() const;

private:
    void clear();

    SDL_Renderer* renderer_;
    std::string scene_;
    bool started_ = false;
    long frame_ = 0;
    std::map<std::string, std::unique_ptr<Art>, std::less<>> arts_;
    std::size_t rasterizations_ = 0;
};

}  // namespace platform
