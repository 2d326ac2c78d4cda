/*
 * Adds the drying level's controller and the drag handle of its plates to the behaviour registry.
 */
#include "engine/BehaviourRegistry.h"
#include "levels/LevelBehaviours.h"
#include "levels/LevelDrying/LevelDrying.h"
#include "levels/LevelDrying/LevelDryingDrag.h"

namespace game {

void registerLevelDrying(engine::BehaviourRegistry& registry) {
    registry.add<LevelDrying>();
    registry.add<LevelDryingDrag>();
}

}  // namespace game
