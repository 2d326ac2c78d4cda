#pragma once
// The game's own part of the state dump: every GameManager field by its name.

#include <nlohmann/json_fwd.hpp>

namespace game {

/// Adds "gameManager" to a state dump.
void dumpGameManager(nlohmann::ordered_json& dump);

}  // namespace game
