#include "kit/KitBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "kit/ArrowEffects.h"
#include "kit/BlinkEffects.h"
#include "kit/CollisionScript.h"
#include "kit/Drag.h"
#include "kit/RotateAxix.h"
#include "kit/ScaleBtnEffect.h"
#include "kit/Scrollers.h"
#include "kit/SlideEffect.h"
#include "kit/SpinEffects.h"

namespace game {

void registerKit(engine::BehaviourRegistry& registry) {
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<ArrowEffect>();
    registry.add<ScaleBtnEffect>();
    registry.add<Drag>();
    // Decorations, attached by scene data.
    registry.add<ButtonEffect>();
    registry.add<LoopRotate>();
    registry.add<Rotation>();
    registry.add<BlinkEffect>();
    registry.add<ReadyEffect>();
    registry.add<RotateAxix>();
    registry.add<Done_BGScroller>();
    registry.add<bgScrollling>();
    registry.add<ScrollScript>();
    registry.add<SlideEffect>();
    registry.add<CollisionScript>();
}

}  // namespace game
