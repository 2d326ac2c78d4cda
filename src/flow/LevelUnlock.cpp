#include "flow/LevelUnlock.h"

#include "engine/Engine.h"

namespace game {

void unlockLevel(engine::Engine& engine, const std::string& key) {
    if (engine.settings().getInt(key) != 0) return;
    engine.settings().setInt(key, 1);
    engine.log().write("kuch");
}

}  // namespace game
