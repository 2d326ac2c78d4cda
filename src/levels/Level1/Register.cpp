/*
 * Adds the plate-washing controller and its drag handle to the caller's registry.
 */
#include "engine/BehaviourRegistry.h"
#include "levels/Level1/Level1.h"
#include "levels/Level1/Level1Drag.h"

namespace game {

void registerLevel1(engine::BehaviourRegistry& registry) {
    registry.add<Level1>();
    registry.add<Level1Drag>();
}

}  // namespace game
