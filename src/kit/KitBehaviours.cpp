/*
 * Adds the kit's behaviour types to the registry the caller hands in, one call for each type, and
 * keeps nothing itself.
 */
#include "kit/KitBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "kit/HoldButton.h"
#include "kit/MuteMark.h"
#include "kit/arrows/ArrowEffects.h"
#include "kit/cleaning/CleaningTools.h"
#include "kit/cleaning/RubbingContacts.h"
#include "kit/cleaning/WaterCollider.h"
#include "kit/drag/Drag.h"
#include "kit/drag/ScaleBtnEffect.h"
#include "kit/effects/BlinkEffects.h"
#include "kit/effects/CollisionScript.h"
#include "kit/effects/RotateAxix.h"
#include "kit/effects/Scrollers.h"
#include "kit/effects/SlideEffect.h"
#include "kit/effects/SpinEffects.h"
#include "kit/hints/HintHand.h"
#include "kit/hints/RingAround.h"

namespace game {

// Types go in under their class names, so renaming a class also changes the name it is registered
// by, and scene data that attaches it has to change with it. That holds for odd spellings such as
// RotateAxix and bgScrollling too. A new kit behaviour needs its header above and a line here.
void registerKit(engine::BehaviourRegistry& registry) {
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<ArrowEffect>();
    registry.add<ScaleBtnEffect>();
    registry.add<Drag>();
    registry.add<HintHand>();
    registry.add<RingAround>();
    registry.add<MuteMark>();
    // What it calls and how long the hold lasts come from its field table, so one registered type
    // serves different buttons.
    registry.add<HoldButton>();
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
    registry.add<DriftLoop>();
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
