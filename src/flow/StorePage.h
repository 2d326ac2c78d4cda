#pragma once
// Opening the game's page in the store: the address is configuration (a field of the scenes
// that offer "Rate"); only an https address is ever opened, and never through a shell.

#include <string>

namespace engine {
class Engine;
}

namespace game {

/// The store page of the game, used when a scene's data gives none.
inline constexpr const char* kStorePage =
    "https://play.google.com/store/apps/details?id=org.sparklekitchen.game";

/// Opens `url` in the device's store or browser; anything but an https address is refused and
/// logged. True when it was opened.
bool openStorePage(engine::Engine& engine, const std::string& url);

}  // namespace game
