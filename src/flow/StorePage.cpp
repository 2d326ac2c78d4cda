#include "flow/StorePage.h"

#include "engine/Application.h"
#include "engine/Engine.h"

namespace game {

bool openStorePage(engine::Engine& engine, const std::string& url) {
    // The application refuses anything but a plain https address and hands it to the platform
    // as one argument, so no scene value can turn into a command.
    return engine.app().openUrl(url);
}

}  // namespace game
