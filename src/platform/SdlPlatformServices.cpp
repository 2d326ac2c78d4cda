/*
 * Hands addresses to SDL's browser call and applies cursor changes at once only while the video
 * system is running.
 */
#include "platform/SdlPlatformServices.h"

#include <SDL.h>

namespace platform {

bool SdlPlatformServices::openUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void SdlPlatformServices::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform
