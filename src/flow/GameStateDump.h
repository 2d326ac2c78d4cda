#pragma once
// The game's own part of the state dump: every GameManager field by its name, the parents'
// gate, and what the game asked the platform to open.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace game {

/// Adds "gameManager", "parentGate" ({"shown", "digits", "purpose"}) and "app" ({"openedUrls":
/// every address handed to the platform, oldest first}) to a state dump.
void dumpGameState(engine::Engine& engine, nlohmann::ordered_json& dump);

}  // namespace game
