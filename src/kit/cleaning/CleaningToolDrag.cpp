#include "kit/cleaning/CleaningToolDrag.h"

#include "engine/Engine.h"
#include "kit/cleaning/CleaningSpots.h"

namespace game {

CleaningToolDrag::CleaningToolDrag(ToolSpec spec)
    : DragHandle(DragStyle{.heldSortingOrder = kHeldSortingOrder,
                           .heldZ = 0.0f,
                           .pointsArrow = false,
                           .pressSound = "",
                           .pausesTweens = true,
                           .hiddenArrow = engine::Color::white(0.0f),
                           .qualifies = qualify::everyObject()}),
      spec_(std::move(spec)) {}

// Lifting and pausing apply to every object carrying a tool's class; the rest to the tool only.
void CleaningToolDrag::pressWork() {
    drag::setSortingOrder(object(), kHeldSortingOrder);
    engine().tweens().pause(object());
    if (!isTool()) return;
    if (!spec_.sound.empty()) play(spec_.sound);
    if (!spec_.particles.empty()) play(spec_.particles);
    spots::mark(engine(), spec_.spots, spec_.pressMarks);
}

void CleaningToolDrag::dragWork() {
    if (isTool()) spots::mark(engine(), spec_.spots, spec_.dragMarks);
}

void CleaningToolDrag::releaseWork() {
    if (!isTool()) {
        engine().tweens().resume(object());
        return;
    }
    if (!spec_.sound.empty()) stop(spec_.sound);
    if (!spec_.particles.empty()) stop(spec_.particles);
    putBack(position, sortingOrder);  // hides the hint arrow and resumes the tweens too
    spots::hideMarkers(engine());
}

}  // namespace game
