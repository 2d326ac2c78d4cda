#pragma once
// Draws the engine's frame into an image in memory instead of a window: screenshots of headless
// runs and replays, `--render` measurements and the drawing tests. Needs no display.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Renderer.h"

namespace engine {
class Engine;
}

namespace platform {

/// One pixel of the image, 0..255 a channel.
struct Rgba {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

class Offscreen {
public:
    /// An image of `width` x `height` pixels for `engine`'s frames; see ok(). Its frames are
    /// complete, every art rasterised when it is drawn, unless `rastering` says InBackground
    /// (to measure drawing as a window draws).
    explicit Offscreen(engine::Engine& engine, int width = 1200, int height = 800,
                       Rastering rastering = Rastering::AtOnce);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    /// False (and error()) when the image could not be made; draw() then does nothing.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    /// Called after an engine frame: draws it into the image. Leaves the engine as it was.
    /// False when nothing was drawn: art rasterised in the background is on its way.
    bool draw();
    /// Writes the image as a PNG; false with `error` naming the file when it cannot.
    bool savePng(const std::filesystem::path& file, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixel at column x, row y of the last drawn image.
    Rgba pixel(int x, int y) const;
    Renderer& renderer() { return *drawer_; }

private:
    engine::Engine* engine_;
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> drawer_;
    std::string error_;
};

}  // namespace platform
