/*
 * Adds the arrow, button-scale, drag and sound behaviours to the registry it is given, one call
 * for each class, and keeps no state.
 */
#include "flow/GameBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "flow/PlaySound.h"
#include "kit/ArrowEffects.h"
#include "kit/Drag.h"
#include "kit/ScaleBtnEffect.h"

namespace game {

void registerBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<ArrowEffect>();
    registry.add<ScaleBtnEffect>();
    registry.add<Drag>();
    registry.add<PlaySound>();
}

}  // namespace game
