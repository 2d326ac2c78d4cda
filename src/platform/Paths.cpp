/*
 * Asks SDL for its base and per-user folders, using the current directory when SDL returns none.
 */
#include "platform/Paths.h"

#include <SDL.h>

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
    return takeSdlPath(SDL_GetBasePath()) / "data";
}

std::filesystem::path defaultUserData() {
    return takeSdlPath(SDL_GetPrefPath("SparkleKitchen", "sparkle-kitchen"));
}

}  // namespace platform
