/*
 * Adds the utensil game's controller, the utensils' drag handle and the tray's target area to the
 * behaviour registry.
 */
#include "engine/BehaviourRegistry.h"
#include "levels/LevelBehaviours.h"
#include "levels/MiniGame/MiniGame.h"
#include "levels/MiniGame/MiniGameDrag.h"
#include "levels/MiniGame/UtensilColliderS.h"

namespace game {

void registerMiniGame(engine::BehaviourRegistry& registry) {
    registry.add<MiniGame>();
    registry.add<MiniGameDrag>();
    registry.add<UtensilColliderS>();
}

}  // namespace game
