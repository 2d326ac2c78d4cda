/*
 * The key is stored before the scene change is asked for, and a key already holding any non-zero
 * value is left alone without a log line.
 */
#include "flow/LevelUnlock.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "flow/GameManager.h"

namespace game {

void unlockLevel(engine::Engine& engine, const std::string& key) {
    if (engine.settings().getInt(key) != 0) return;
    engine.settings().setInt(key, 1);
    engine.log().write("kuch");
}

void finishLevel(engine::Engine& engine, const std::string& key) {
    unlockLevel(engine, key);
    leaveSceneTo(engine, BuildIndex::LevelSelection);
}

}  // namespace game
