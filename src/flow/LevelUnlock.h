#pragma once
// Opening the next level for good: the last scene of each level stores its key once, the first
// time it is finished. Nothing ever stores 0, so an opened level stays open.

#include <string>

namespace engine {
class Engine;
}

namespace game {

/// Stores 1 under `key` and writes "kuch" to the log, unless the key already holds a value
/// other than 0 (then nothing is written at all).
void unlockLevel(engine::Engine& engine, const std::string& key);

/// "Next" of a level's last scene: opens the next level under `key` (as unlockLevel does), then
/// goes back to the level selection through the loading scene.
void finishLevel(engine::Engine& engine, const std::string& key);

}  // namespace game
