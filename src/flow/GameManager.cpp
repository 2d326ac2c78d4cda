#include "flow/GameManager.h"

#include "engine/Engine.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (instance == nullptr) instance = new GameManager();  // lives to the end of the process
    return *instance;
}

void leaveSceneTo(engine::Engine& engine, int sceneNumber) {
    GameManager::Instance().sceneNumber = sceneNumber;
    engine.scenes().load(kLoadingSceneIndex);
}

}  // namespace game
