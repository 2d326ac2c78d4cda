#include "levels/Level3/Level3Drag.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "levels/Level3/Level3.h"

namespace game {

Level3Drag::Level3Drag()
    : PublicEventDrag(DragStyle{
          .heldSortingOrder = 60, .heldZ = 0.0f, .qualifies = qualify::named({"Towel"})}) {}

void Level3Drag::dragWork() {
    if (object().name() != "Towel") return;
    if (!kWipingArea.contains(object().position())) {
        stop("ScrubS");
        return;
    }
    engine().log().write("in req");
    playGuarded("ScrubS");
    const std::optional<float> drops = alpha("drop1");
    if (!drops) return;
    if (*drops > 0.0f) {
        addAlpha("drop1", -frameStep(kWipe));
        return;
    }
    // Dry: the towel's work is done (it is taken away on the first frame that finds it so).
    stop("ScrubS");
    land({.stopTweens = true, .sortingOrder = 9, .scaleTo = std::nullopt}, &Level3::ClothOut);
}

void Level3Drag::releaseWork() {
    PublicEventDrag::releaseWork();  // back to its place, old sorting order, arrow hidden, pulse on
    stop("ScrubS");
}

}  // namespace game
