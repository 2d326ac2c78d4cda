/*
 * Drags a cleaning tool over the numbered spots and tells the drag base where the work is. Press
 * starts the tool's effects and markers, dragging refreshes the markers, and release stops the
 * effects and puts the tool back. The hint, the drop box and the target test all start from
 * spotsToDo, which reads the sprites' alpha afresh, so they follow the cleaning as it goes on.
 */
#include "kit/cleaning/CleaningToolDrag.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/tween/Tweens.h"
#include "kit/cleaning/CleaningSpots.h"

namespace game {

CleaningToolDrag::CleaningToolDrag(ToolValues values)
    : PublicEventDrag(DragStyle{.heldSortingOrder = kHeldSortingOrder,
                                .heldZ = 0.0f,
                                .pointsArrow = false,
                                .pressSound = "",
                                .pausesTweens = true,
                                .hiddenArrow = engine::Color::white(0.0f),
                                .qualifies = qualify::everyObject()}),
      values_(std::move(values)),
      workingEnd_(values_.tool + "Collider") {}

// Lifting and pausing apply to every object carrying a tool's class; the rest to the tool only.
void CleaningToolDrag::pressWork() {
    drag::setSortingOrder(object(), kHeldSortingOrder);
    engine().tweens().pause(object());
    if (!isTool()) return;
    if (!values_.sound.empty()) play(values_.sound);
    if (!values_.particles.empty()) play(values_.particles);
    spots::mark(engine(), values_.spots, values_.pressMarks);
}

void CleaningToolDrag::dragWork() {
    if (isTool()) spots::mark(engine(), values_.spots, values_.dragMarks);
}

void CleaningToolDrag::releaseWork() {
    if (!isTool()) {
        // Press paused the tweens of this object too, and it gets no putBack, so they are resumed
        // here.
        engine().tweens().resume(object());
        return;
    }
    if (!values_.sound.empty()) stop(values_.sound);
    if (!values_.particles.empty()) stop(values_.particles);
    putBack(position, sortingOrder);  // hides the hint arrow and resumes the tweens too
    spots::hideMarkers(engine());
}

const engine::Object* CleaningToolDrag::workingEnd() const {
    // Each tool carries its working end as "<tool>Collider"; that is what must reach the spot.
    return engine().find(workingEnd_);
}

std::vector<const engine::Object*> CleaningToolDrag::spotsToDo() const {
    std::vector<const engine::Object*> left;
    if (!isTool()) return left;
    // Goes by number first, then by kind, so the front of the list is an unfinished spot with the
    // lowest number. The hint and the drop box both use that one.
    for (int i = 1; i <= spots::kCount; ++i)
        for (const char* kind : values_.work) {
            // Unused places in the list of kinds are null.
            if (kind == nullptr) continue;
            const engine::Object* spot = spots::numbered(engine(), kind, i);
            // With a done rule of "at most 0", a spot at 0.2 is still listed and one at -0.1 is
            // not.
            if (spot != nullptr && !values_.done.holds(spots::alpha(*spot))) left.push_back(spot);
        }
    return left;  // none once all are done: the level takes the tool away
}

std::optional<engine::Vec2> CleaningToolDrag::hintTarget() const {
    const std::vector<const engine::Object*> left = spotsToDo();
    if (left.empty()) return std::nullopt;
    const engine::Object* end = workingEnd();
    const engine::Vec3 reach =
        end != nullptr ? end->position() - object().position() : engine::Vec3{};
    // Aims the object so that its working end lands on the spot. With the object at (1, 0), its
    // end at (1.5, -1) and the spot at (3, 2), the reach is (0.5, -1) and the hint (2.5, 3).
    // Without a working end the reach is zero.
    const engine::Vec3 p = left.front()->position() - reach;
    return engine::Vec2{p.x, p.y};
}

std::optional<DropBox> CleaningToolDrag::dropBox() const {
    const std::vector<const engine::Object*> left = spotsToDo();
    const engine::Object* end = workingEnd();
    // Both boxes come from colliders, so without either there is no drop box, though hintTarget
    // may still give a point.
    if (left.empty() || end == nullptr || !end->collider || !left.front()->collider)
        return std::nullopt;
    return DropBox::whereOverlaps(engine::Physics::worldBox(*left.front()),
                                  engine::Physics::worldBox(*end), object().position());
}

bool CleaningToolDrag::atTarget() const {
    const engine::Object* end = workingEnd();
    if (end == nullptr || !end->collider) return false;
    const engine::Aabb reach = engine::Physics::worldBox(*end);
    // Touching any unfinished spot is enough, not just the hinted one. Spots without a collider
    // are passed over, and with none left the answer is false.
    for (const engine::Object* spot : spotsToDo())
        if (spot->collider && engine::Physics::worldBox(*spot).overlaps(reach)) return true;
    return false;
}

}  // namespace game
