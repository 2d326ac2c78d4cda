/*
 * Lists the user's preferred locales in SDL's order, as language or language-country, empty when
 * SDL has none.
 */
#include "platform/Locales.h"

#include <SDL.h>

namespace platform {

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return out;
    // An entry with a null language ends the array.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
        out.push_back(l->country != nullptr ? std::string(l->language) + "-" + l->country
                                            : std::string(l->language));
    SDL_free(locales);
    return out;
}

}  // namespace platform
