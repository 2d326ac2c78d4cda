/*
 * Adds the finale's controller and its two drag handles to the engine's behaviour registry, each
 * by its class.
 */
#include "levels/LevelBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "levels/Level5/Level5.h"
#include "levels/Level5/Level5Drag.h"
#include "levels/Level5/s6_Drag1.h"

namespace game {

void registerLevel5(engine::BehaviourRegistry& registry) {
    registry.add<Level5>();
    registry.add<Level5Drag>();
    registry.add<s6_Drag1>();
}

}  // namespace game
