#include "platform/Paths.h"

#include <SDL.h>

#include <system_error>

// SK_INSTALLED_DATA_FROM_BINARY: the installed data directory seen from the installed binary's
// directory, as the install rules lay them out (CMakeLists.txt).
#ifndef SK_INSTALLED_DATA_FROM_BINARY
#error "SK_INSTALLED_DATA_FROM_BINARY must name the installed data folder"
#endif

namespace platform {

namespace {
std::filesystem::path takeSdlPath(char* p) {
    std::filesystem::path out =
        p != nullptr ? std::filesystem::path(p) : std::filesystem::path(".");
    // SDL allocated the string, and out already holds a copy.
    SDL_free(p);
    return out;
}
}  // namespace

std::filesystem::path defaultGameData() {
    // SDL reads the binary's own path (through a link to it, the file it leads to), so neither
    // the working folder nor the way the game was started changes what it finds.
    const std::filesystem::path binary = takeSdlPath(SDL_GetBasePath());
    std::error_code ec;
    if (std::filesystem::is_directory(binary / "data" / "scenes", ec)) return binary / "data";
    return (binary / SK_INSTALLED_DATA_FROM_BINARY).lexically_normal();
}

std::filesystem::path defaultUserData() {
    return takeSdlPath(SDL_GetPrefPath("SparkleKitchen", "sparkle-kitchen"));
}

}  // namespace platform
