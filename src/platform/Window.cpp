/*
 * Opens the game's window with a renderer for it and answers for their sizes and mode. The window
 * is made first, then its renderer, and an object exists only once both have succeeded, so the
 * other methods use the two pointers unchecked.
 */
#include "platform/Window.h"

#include <algorithm>

namespace platform {

PixelSize Window::defaultSize(SDL_Rect usable) {
    if (usable.w <= 0 || usable.h <= 0) return kDefaultSize;
    const int maxW = usable.w * 8 / 10;
    const int maxH = usable.h * 8 / 10;
    if (kDefaultSize.width <= maxW && kDefaultSize.height <= maxH) return kDefaultSize;
    // The largest 3:2 rectangle inside the allowed area.
    const int height = std::min(maxH, maxW * 2 / 3);
    // A usable area of 1280 x 720 allows 1024 x 576: the height is min(576, 682) = 576, the width
    // 864.
    return {height * 3 / 2, height};
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    PixelSize size{options.width, options.height};
    // One side that is not positive replaces both, even if the other was given.
    if (size.width <= 0 || size.height <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        // A failed query leaves an empty area, for which defaultSize falls back to kDefaultSize.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        size = defaultSize(usable);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    if (window == nullptr) {
        error = std::string("cannot open the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Some systems (virtual displays) only have the software renderer.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    // No Window owns the handle yet, so it is destroyed here, after SDL's message has been copied.
    if (renderer == nullptr) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 300, 200);
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
    // The renderer goes first, as it draws into the window.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

PixelSize Window::windowSize() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

PixelSize Window::drawableSize() const {
    PixelSize s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return windowSize();
    return s;
}

SDL_Surface* Window::softwareSurface() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return nullptr;
    return SDL_GetWindowSurface(window_);
}

void Window::toggleFullscreen() {
    // The desktop flag contains the bit of plain SDL_WINDOW_FULLSCREEN, so the whole mask is
    // compared: a nonzero test would take either mode for this one.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                      SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace platform
