/*
 * Supplies the values of four tools to CleaningToolDrag, which does the work. Each rules() builds
 * its values on the first call and returns the same object afterwards, while the base keeps its
 * own copy. The marks steer the markers; work and done steer the idle hint, so the two can differ
 * about a spot.
 */
#include "kit/cleaning/CleaningTools.h"

namespace game {

// On press the brushes use a looser rule than on the drag steps that follow (a stain at 0.3
// still gets a marker for one frame); the drag rule takes over at once.
const ToolValues& BrushDrag::rules() {
    // Both bounds include 0.5, so a stain at exactly 0.5 keeps its marker on drag steps although
    // the hint already counts it as done.
    static const ToolValues values{.tool = "Brush",
                                   .spots = "stain",
                                   .pressMarks = AlphaRule::atLeast(0.0f),
                                   .dragMarks = AlphaRule::atLeast(0.5f),
                                   .work = {"stain"},
                                   .done = AlphaRule::atMost(0.5f)};
    return values;
}

BrushDrag::BrushDrag() : CleaningToolDrag(rules()) {}

const ToolValues& Brush2Drag::rules() {
    // A spot at 0.4 has no marker on press and gets one at the first drag step. At exactly 1 it is
    // done but still marked.
    static const ToolValues values{.tool = "Brush2",
                                   .spots = "buble",
                                   .pressMarks = AlphaRule::atMost(0.0f),
                                   .dragMarks = AlphaRule::atMost(1.0f),
                                   .work = {"buble"},
                                   .done = AlphaRule::atLeast(1.0f)};
    return values;
}

Brush2Drag::Brush2Drag() : CleaningToolDrag(rules()) {}

const ToolValues& CleanerDrag::rules() {
    // The marker goes out only past 1, for example at 1.02, while done already holds at 1.
    static const ToolValues values{.tool = "Cleaner",
                                   .spots = "support",
                                   .pressMarks = AlphaRule::atMost(1.0f),
                                   .dragMarks = AlphaRule::atMost(1.0f),
                                   .sound = "SpraySound",
                                   .particles = "soapP",
                                   .work = {"support"},
                                   .done = AlphaRule::atLeast(1.0f)};
    return values;
}

CleanerDrag::CleanerDrag() : CleaningToolDrag(rules()) {}

const ToolValues& WaterDrag::rules() {
    // The hint goes number by number, "buble1", "stain1", then "buble2", and skips those at 0 or
    // below. Markers watch the bubbles alone, so one can be out while its stain still needs water.
    static const ToolValues values{.tool = "Spray",
                                   .spots = "buble",
                                   .pressMarks = AlphaRule::atLeast(0.0f),
                                   .dragMarks = AlphaRule::atLeast(0.0f),
                                   .sound = "SpraySound",
                                   .particles = "watr",
                                   .work = {"buble", "stain"},
                                   .done = AlphaRule::atMost(0.0f)};
    return values;
}

WaterDrag::WaterDrag() : CleaningToolDrag(rules()) {}

}  // namespace game
