#include "kit/KitBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "kit/ArrowEffects.h"
#include "kit/BlinkEffects.h"
#include "kit/CleaningTools.h"
#include "kit/CollisionScript.h"
#include "kit/Drag.h"
#include "kit/RotateAxix.h"
#include "kit/RubbingContacts.h"
#include "kit/ScaleBtnEffect.h"
#include "kit/Scrollers.h"
#include "kit/SlideEffect.h"
#include "kit/SpinEffects.h"
#include "kit/WaterCollider.h"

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
    // Cleaning tools: the handles are added by the level, the working ends by scene data.
    registry.add<BrushDrag>();
    registry.add<Brush2Drag>();
    registry.add<CleanerDrag>();
    registry.add<WaterDrag>();
    registry.add<BrushColliderS>();
    registry.add<Brush2Collider>();
    registry.add<CleanerCollider>();
    registry.add<WaterCollider>();
}

}  // namespace game
