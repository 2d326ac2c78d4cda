#pragma once
// The game's desktop window and its accelerated renderer: resizable, high-density aware, with
// vsync and a desktop-fullscreen toggle.

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/PointerInput.h"

namespace platform {

struct WindowOptions {
    /// Window size in screen coordinates; 0 picks the default (see Window::defaultSize).
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    /// Ends the loop after this many frames (measurements and smoke runs); none = until quit.
    std::optional<long> frames;
    /// Called right after each present with the number of frames presented so far.
    std::function<void(long)> afterPresent;
};

class Window {
public:
    static constexpr const char* kTitle = "Sparkle Kitchen";
    static constexpr PixelSize kDefaultSize{1200, 800};

    /// Opens the window (SDL's video system must be running); null with `error` when it cannot.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// 1200 x 800 when that fits in 80% of the display's usable area, else the largest 3:2
    /// size that does; `usable` is in screen coordinates (empty = unknown display).
    static PixelSize defaultSize(SDL_Rect usable);

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    /// Size in screen coordinates (what mouse events use).
    PixelSize windowSize() const;
    /// Size in pixels (what is drawn; larger than windowSize on high-density displays).
    PixelSize drawableSize() const;

    /// The surface SDL's software renderer draws the window into, or null when the renderer
    /// is not the software one. Asked each frame: a resized window gets a new one.
    SDL_Surface* softwareSurface() const;

    /// Called on F11: desktop fullscreen on or off.
    void toggleFullscreen();
    /// Called once per frame after drawing.
    void present() { SDL_RenderPresent(renderer_); }

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace platform
