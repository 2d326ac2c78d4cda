#include "kit/KitBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "kit/ArrowEffects.h"
#include "kit/Drag.h"
#include "kit/ScaleBtnEffect.h"

namespace game {

void registerKit(engine::BehaviourRegistry& registry) {
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<ArrowEffect>();
    registry.add<ScaleBtnEffect>();
    registry.add<Drag>();
}

}  // namespace game
