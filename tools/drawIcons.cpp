// Build-time tool: draws the page's home-screen icons from one of the game's SVG files: the SVG
// itself and a PNG of each size asked for, into one folder.
//
// Usage: draw-icons <art.svg> <output folder> <size>...
// Exit status 0 on success; otherwise a message on stderr naming the file, and 2 for art that
// cannot be read or drawn, 1 for an output that cannot be written.

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/SvgArt.h"

namespace {

int fail(const std::string& message, int status) {
    std::cerr << "draw-icons: " << message << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return fail("usage: draw-icons <art.svg> <output folder> <size>...", 2);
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
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        int size = 0;
        auto [end, bad] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (bad != std::errc() || end != arg.data() + arg.size() || size < 16 || size > 1024)
            return fail("size \"" + arg + "\" is not a whole number of pixels from 16 to 1024", 2);
        SDL_Surface* icon = svg->rasterize(size, size, error);
        if (icon == nullptr) return fail(error, 2);
        const std::filesystem::path file = out / ("icon-" + arg + ".png");
        const int saved = IMG_SavePNG(icon, file.c_str());
        SDL_FreeSurface(icon);
        if (saved != 0) return fail(file.string() + ": cannot write: " + IMG_GetError(), 1);
    }
    return 0;
}
