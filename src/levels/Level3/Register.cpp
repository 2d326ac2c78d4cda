/*
 * Registers the cleaning level's controller and the towel's handle, but not the other tools'
 * handles.
 */
#include "engine/BehaviourRegistry.h"
#include "levels/Level3/Level3.h"
#include "levels/Level3/Level3Drag.h"
#include "levels/LevelBehaviours.h"

namespace game {

void registerLevel3(engine::BehaviourRegistry& registry) {
    registry.add<Level3>();
    registry.add<Level3Drag>();
}

}  // namespace game
