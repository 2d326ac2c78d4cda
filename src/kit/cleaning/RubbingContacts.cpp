#include "kit/cleaning/RubbingContacts.h"

namespace game {

// A stain is scrubbed only to half: from 1 it takes 10 steps to 0.48; the water rinses the rest.
BrushColliderS::BrushColliderS()
    : SpotRubbing({.self = "BrushCollider",
                   .tag = "stain",
                   .done = AlphaRule::atMost(0.5f),
                   .step = -0.052f,
                   .sound = "BrushSound",
                   .endSound = "BrushSound",
                   .logsBegin = true}) {}

// From 0, 25 steps to just above 1.
Brush2Collider::Brush2Collider()
    : SpotRubbing({.self = "Brush2Collider",
                   .tag = "buble",
                   .done = AlphaRule::atLeast(1.0f),
                   .step = 0.04f,
                   .sound = "BrushSound",
                   .endSound = "BrushSound",
                   .logsBegin = true}) {}

// From 0, 34 steps to 1.02. Its spraying sound belongs to the bottle (started on press); leaving
// a foam spot silences it until the bottle is picked up again.
CleanerCollider::CleanerCollider()
    : SpotRubbing({.self = "CleanerCollider",
                   .tag = "S",
                   .done = AlphaRule::atLeast(1.0f),
                   .step = 0.03f,
                   .endSound = "SpraySound"}) {}

}  // namespace game
