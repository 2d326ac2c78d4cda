#pragma once
// The working ends of the two brushes and of the cleaner spray, each a SpotRubbing with its own
// values:
//
//   BrushColliderS   "BrushCollider"    stains:      down 0.052 a step while above 0.5
//   Brush2Collider   "Brush2Collider"   bubble spots: up 0.04 a step while below 1
//   CleanerCollider  "CleanerCollider"  foam spots:   up 0.03 a step while below 1 (silent)

#include "kit/cleaning/SpotRubbing.h"

namespace game {

class BrushColliderS : public SpotRubbing {
    SK_BEHAVIOUR(BrushColliderS)
public:
    BrushColliderS();
};

class Brush2Collider : public SpotRubbing {
    SK_BEHAVIOUR(Brush2Collider)
public:
    Brush2Collider();
};

class CleanerCollider : public SpotRubbing {
    SK_BEHAVIOUR(CleanerCollider)
public:
    CleanerCollider();
};

}  // namespace game
