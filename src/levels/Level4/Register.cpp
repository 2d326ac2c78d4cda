/*
 * Adds the pipe repair's controller and its tools' shared drag handle to the given registry.
 */
#include "levels/LevelBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "levels/Level4/Level4.h"
#include "levels/Level4/Level4Drag.h"

namespace game {

void registerLevel4(engine::BehaviourRegistry& registry) {
    registry.add<Level4>();
    registry.add<Level4Drag>();
}

}  // namespace game
