// Build-time tool: draws the game's icons from one of its SVG files into one folder: the SVG
// itself (icon.svg), a PNG of each size asked for (icon-<size>.png, the art to its edges on a
// clear ground, for desktops and browsers), and maskable PNGs (icon-maskable-<size>.png) for
// home screens that crop an icon to a circle or a rounded square: the whole square filled
// with a ground colour, and the art inside the middle circle of 40 % of the width that every
// such crop keeps.
//
// Usage: draw-icons <art.svg> <output folder> <size>... [--maskable <#rrggbb> <size>...]
// Exit status 0 on success; otherwise a message on stderr naming the file, and 2 for art that
// cannot be read or drawn or a bad argument, 1 for an output that cannot be written.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SvgArt.h"

namespace {

constexpr double kSafeRadius = 0.4;  // of the icon's width, around its middle

int fail(const std::string& message, int status) {
    std::cerr << "draw-icons: " << message << '\n';
    return status;
}

std::optional<int> sizeOf(std::string_view arg) {
    int size = 0;
    auto [end, bad] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    if (bad != std::errc() || end != arg.data() + arg.size() || size < 16 || size > 1024)
        return std::nullopt;
    return size;
}

std::optional<SDL_Color> colourOf(std::string_view arg) {
    unsigned value = 0;
    if (arg.size() != 7 || arg[0] != '#') return std::nullopt;
    auto [end, bad] = std::from_chars(arg.data() + 1, arg.data() + 7, value, 16);
    if (bad != std::errc() || end != arg.data() + 7) return std::nullopt;
    return SDL_Color{static_cast<Uint8>(value >> 16), static_cast<Uint8>(value >> 8),
                     static_cast<Uint8>(value), 255};
}

// How far from the middle of the surface its farthest pixel with any colour reaches, in pixels.
double reach(SDL_Surface* art) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(art, SDL_PIXELFORMAT_RGBA32, 0);
    double farthest = 0.0;
    const double cx = rgba->w / 2.0, cy = rgba->h / 2.0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[4 * x + 3] == 0) continue;
            // The pixel's far corner, so no part of it lies beyond.
            const double dx = std::abs(x + 0.5 - cx) + 0.5, dy = std::abs(y + 0.5 - cy) + 0.5;
            farthest = std::max(farthest, std::hypot(dx, dy));
        }
    }
    SDL_FreeSurface(rgba);
    return farthest;
}

int save(SDL_Surface* icon, const std::filesystem::path& file) {
    const int saved = IMG_SavePNG(icon, file.c_str());
    SDL_FreeSurface(icon);
    if (saved != 0) return fail(file.string() + ": cannot write: " + IMG_GetError(), 1);
    return 0;
}

// The art as large as it can be with all of it inside the safe circle, on the ground colour.
SDL_Surface* maskable(const platform::SvgArt& svg, int size, SDL_Color ground, std::string& error) {
    const double safe = kSafeRadius * size;
    SDL_Surface* art = nullptr;
    for (int side = size; side > 0;) {
        art = svg.rasterize(side, side, error);
        if (art == nullptr) return nullptr;
        const double r = reach(art);
        if (r <= safe) break;
        SDL_FreeSurface(art);
        art = nullptr;
        // In proportion, and by a pixel at least, since the edge's smoothing does not scale.
        side = std::min(side - 1, static_cast<int>(side * safe / r));
    }
    if (art == nullptr) {
        error = "the art cannot be made to fit a " + std::to_string(size) + " px icon";
        return nullptr;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, ground.r, ground.g, ground.b, 255));
    SDL_Rect at{(size - art->w) / 2, (size - art->h) / 2, art->w, art->h};
    SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(art, nullptr, icon, &at);
    SDL_FreeSurface(art);
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return fail(
            "usage: draw-icons <art.svg> <output folder> <size>... "
            "[--maskable <#rrggbb> <size>...]",
            2);
    const std::filesystem::path art = argv[1];
    const std::filesystem::path out = argv[2];
    std::string error;
    const auto svg = platform::SvgArt::read(art, error);
    if (!svg) return fail(error, 2);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::filesystem::copy_file(art, out / "icon.svg",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return fail((out / "icon.svg").string() + ": cannot write: " + ec.message(), 1);
    std::optional<SDL_Color> ground;  // set once the sizes are maskable ones
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--maskable") {
            if (i + 1 >= argc || !(ground = colourOf(argv[i + 1])))
                return fail("--maskable needs a ground colour as #rrggbb", 2);
            ++i;
            continue;
        }
        const std::optional<int> size = sizeOf(arg);
        if (!size)
            return fail("size \"" + arg + "\" is not a whole number of pixels from 16 to 1024", 2);
        SDL_Surface* icon =
            ground ? maskable(*svg, *size, *ground, error) : svg->rasterize(*size, *size, error);
        if (icon == nullptr) return fail(error, 2);
        const std::string name = (ground ? "icon-maskable-" : "icon-") + arg + ".png";
        if (const int status = save(icon, out / name); status != 0) return status;
    }
    return 0;
}
