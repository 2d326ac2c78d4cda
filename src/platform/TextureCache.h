#pragma once
// Sprite textures of the current scene, rasterised from their SVG files. Art that keeps its size
// on screen is rasterised at exactly that size, so it is copied pixel for pixel; art whose size
// changes from frame to frame (a pulse, a window being resized) is drawn scaled from textures
// at steps of a quarter octave, so that it does not rasterise every frame, and gets its exact
// texture once it holds still for a frame. Textures that have not been drawn for a while, and
// everything when the scene changes, are let go.
//
// A window's art is rasterised by worker threads while the frames go on (Rastering::
// InBackground): until a texture is ready, another size of the same art stands in, or the item
// waits (Texture::pending). Images that must be complete (screenshots, tests) and the page,
// which has no threads, rasterise at once.
//
// A raster and the texture made from it are two copies of the art for a moment. So that a new
// scene's art does not all lie in memory twice, the rasters asked for in a frame start largest
// first (postWanted), and no more than kRastersInFlightBytes of them are made or waiting to
// become textures at a time, unless one alone is bigger: the full-screen wall is made before
// anything else of the scene, as a program drawing from the back would.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ArtBlocks.h"
#include "platform/RasterPixels.h"
#include "platform/SvgArt.h"

namespace engine {
class ThreadPool;
}

namespace platform {

/// Where art is rasterised: on the calling thread when it is asked for, or by workers.
enum class Rastering { AtOnce, InBackground };

/// A texture ready to draw and its size in pixels.
struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// Every pixel of the art is fully opaque, so it can be drawn without blending.
    bool opaque = false;
    /// Software renderer only: the art's blocks; lives as long as the texture.
    const Blocks* blocks = nullptr;
    /// No texture yet: its art is being rasterised (in the background only).
    bool pending = false;
};

class TextureCache {
public:
    /// One SVG file of the scene and the textures made from it so far.
    class Art {
    public:
        float width() const { return svg_->width(); }
        float height() const { return svg_->height(); }

    private:
        friend class TextureCache;
        struct Raster {
            Texture texture;
            bool exact = false;  // made for exactly its size on screen, not a size step
            long lastUsed = 0;
            std::unique_ptr<Blocks> blocks;  // what texture.blocks points to
        };
        struct Job;  // a rasterisation under way in the background
        struct Pending {
            int width, height;
            bool exact;
            std::shared_ptr<Job> job;
        };
        explicit Art(SvgArt svg) : svg_(std::make_shared<const SvgArt>(std::move(svg))) {}
        std::shared_ptr<const SvgArt> svg_;  // shared with the jobs that rasterise it
        std::vector<Raster> rasters_;
        std::vector<Pending> pending_;
        // The sizes asked for in the last frame it was drawn, and which frame that was.
        std::vector<std::pair<int, int>> asked_, askedBefore_;
        long askedIn_ = -1;
    };

    /// Largest texture side made; art drawn bigger than this is stretched.
    static constexpr int kMaxSide = 4096;
    /// Frames a texture stays after it was last drawn.
    static constexpr long kKeepFrames = 120;
    /// Bytes of rasters under way or not yet made textures, at most (in the background).
    static constexpr std::size_t kRastersInFlightBytes = std::size_t{2} << 20;

    explicit TextureCache(SDL_Renderer* renderer, Rastering rastering = Rastering::AtOnce);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Called at the start of each drawn frame with the active scene's name: a new scene
    /// starts an empty cache (rasterisations under way for the old one are forgotten); art
    /// rasterised in the background since becomes textures; textures unused for kKeepFrames
    /// frames are destroyed.
    void beginFrame(const std::string& scene);

    /// The art of an SVG file, read on first use; null with `error` when it cannot be read.
    Art* art(const std::filesystem::path& file, std::string& error);
    /// A texture of `art` for drawing exactly `pixelWidth` x `pixelHeight` screen pixels (at
    /// least 1 x 1): of that very size when the art was drawn at it in the frame before too, or
    /// has no texture yet; else a size step covering it (see rasterSize). In the background, the
    /// nearest texture of the art that there is meanwhile, or a pending one. Null with `error`
    /// when the art cannot be rasterised (texture.texture == nullptr, not pending).
    Texture texture(Art& art, int pixelWidth, int pixelHeight, std::string& error);
    /// Starts the rasterisations asked for since the last call, largest first, as many as
    /// kRastersInFlightBytes allows; the rest start at a later call (the next frame's
    /// beginFrame at the latest). Nothing to do when rasterising at once.
    void postWanted();
    /// True while rasterisations are wanted or under way in the background.
    bool busy() const;
    /// Waits until a raster under way is done (for beginFrame to make its texture), or for
    /// `longest` when none is done before (or none is under way).
    void waitForRaster(std::chrono::steady_clock::duration longest);

    /// The size step that serves art of `width` x `height` drawn at the given pixels: the art's
    /// own aspect, scaled to cover that size, rounded up to a quarter octave.
    static std::pair<int, int> rasterSize(float width, float height, float pixelWidth,
                                          float pixelHeight);

    /// Whether the textures are those of SDL's software renderer, whose pixels pixels() reads.
    bool software() const { return software_; }
    /// The pixels of a texture made here (software renderer only; empty otherwise), valid until
    /// the texture is let go.
    static PixelView pixels(const Texture& texture);

    /// How many rasterisations have been done or begun since construction (for tests and
    /// measuring).
    std::size_t rasterizations() const { return rasterizations_; }
    /// How many textures are alive now.
    std::size_t textureCount() const;
    /// How many rasterisations are under way, or done and waiting to become textures.
    std::size_t rastersUnderWay() const;

private:
    void clear();
    void collect(Art& art);
    Texture standIn(Art& art, int width, int height);
    /// Makes a raster of `art` from its pixels (null with `error` when it cannot).
    Art::Raster* make(Art& art, RasterPixels pixels, bool exact, std::string& error);

    SDL_Renderer* renderer_;
    bool software_ = false;
    struct Finished;  // how a worker tells the frames' thread that a raster is done
    struct Wanted {   // a rasterisation asked for, not yet posted to the workers
        Art* art;
        std::shared_ptr<Art::Job> job;
        int width, height;
    };
    std::unique_ptr<engine::ThreadPool> workers_;  // in the background only
    std::shared_ptr<Finished> finished_;
    std::vector<Wanted> wanted_;
    std::size_t inFlightBytes_ = 0;
    std::string scene_;
    bool started_ = false;
    long frame_ = 0;
    std::map<std::string, std::unique_ptr<Art>, std::less<>> arts_;
    std::size_t rasterizations_ = 0;
};

}  // namespace platform
