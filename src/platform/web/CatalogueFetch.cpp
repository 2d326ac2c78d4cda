// The page's catalogues stay apart from its first download: page.js fetches the one a language
// needs into the game's folder (and has the browser's own ready before the game starts).

#include <emscripten.h>

#include <utility>

#include "platform/Locales.h"

EM_JS(void, pageFetchCatalogue, (const char* file),
      { Module.skPage.fetchCatalogue(UTF8ToString(file)); });

namespace {
std::function<void()> theArrival;  // the game's, for the page's whole life
}  // namespace

namespace platform {

std::function<void(const std::string&)> catalogueFetch(std::function<void()> arrived) {
    theArrival = std::move(arrived);
    return [](const std::string& file) { pageFetchCatalogue(file.c_str()); };
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void skPageCatalogueArrived() {
    if (theArrival) theArrival();
}
