/*
 * Adds the rubbish scene's controller and its drag handle to the registry passed in.
 */
#include "engine/BehaviourRegistry.h"
#include "levels/Level2/Level2.h"
#include "levels/Level2/Level2Drag.h"
#include "levels/LevelBehaviours.h"

namespace game {

void registerLevel2(engine::BehaviourRegistry& registry) {
    registry.add<Level2>();
    registry.add<Level2Drag>();
}

}  // namespace game
