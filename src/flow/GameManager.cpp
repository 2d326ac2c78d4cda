/*
 * Hands out the engine's one GameManager and uses it to carry the next scene's index across the
 * loading scene.
 */
#include "flow/GameManager.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace game {

GameManager& GameManager::Instance(engine::Engine& engine) {
    return engine.services().get<GameManager>();
}

void leaveSceneTo(engine::Engine& engine, BuildIndex next) {
    GameManager::Instance(engine).sceneNumber = indexOf(next);
    engine.scenes().load(indexOf(BuildIndex::Loading));
}

}  // namespace game
