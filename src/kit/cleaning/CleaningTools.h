#pragma once
// The four cleaning tools' drag handles. They differ only in their values: which object is the
// tool, which spots its markers watch and when, and what it sounds and sprays while held.
//
//   BrushDrag    "Brush"    markers where a stain still needs scrubbing (alpha >= 0.5)
//   Brush2Drag   "Brush2"   markers where a bubble spot is not yet full (alpha <= 1)
//   CleanerDrag  "Cleaner"  markers where a foam spot is not yet full; "SpraySound", "soapP"
//   WaterDrag    "Spray"    markers where a bubble spot is not yet rinsed; "SpraySound", "watr"

#include "kit/cleaning/CleaningToolDrag.h"

namespace game {

class BrushDrag : public CleaningToolDrag {
    SK_BEHAVIOUR(BrushDrag)
public:
    BrushDrag();
    /// The tool's values, also read by the level that waits for its job to be done.
    static const ToolValues& rules();
};

class Brush2Drag : public CleaningToolDrag {
    SK_BEHAVIOUR(Brush2Drag)
public:
    Brush2Drag();
    /// The tool's values, also read by the level that waits for its job to be done.
    static const ToolValues& rules();
};

class CleanerDrag : public CleaningToolDrag {
    SK_BEHAVIOUR(CleanerDrag)
public:
    CleanerDrag();
    /// The tool's values, also read by the level that waits for its job to be done.
    static const ToolValues& rules();
};

class WaterDrag : public CleaningToolDrag {
    SK_BEHAVIOUR(WaterDrag)
public:
    WaterDrag();
    /// The tool's values, also read by the level that waits for its job to be done.
    static const ToolValues& rules();
};

}  // namespace game
