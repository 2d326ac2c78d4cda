#include "flow/GameManager.h"

#include "engine/Engine.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (instance == nullptr) instance = new GameManager();  // lives to the end of the process
    return *instance;
}

void leaveSceneTo(engine::Engine& engine, BuildIndex next) {
    GameManager::Instance().sceneNumber = indexOf(next);
    engine.scenes().load(indexOf(BuildIndex::Loading));
}

}  // namespace game
