#include "kit/drag/DragCore.h"

#include "engine/Bounds.h"

namespace game {

void DragCore::onPress() {
    held_ = true;
    offset = drag::grabOffset(engine(), object(), screenPoint);
    if (qualifies()) pressWork();
    raiseDown();
}

void DragCore::onDrag() {
    drag::follow(engine(), object(), offset, screenPoint, style_.heldZ);
    dragWork();
    raiseMove();  // also in the step whose drop took the handle away
}

void DragCore::onRelease() {
    held_ = false;
    engine().app().setCursorVisible(true);
    if (qualifiesOnRelease()) releaseWork();
    raiseUp();
}

std::optional<DragHint> DragCore::idleHint() const {
    if (held_ || !qualifies()) return std::nullopt;
    const std::optional<engine::Vec2> target = hintTarget();
    if (!target) return std::nullopt;
    const engine::Object& item = object();
    // The finger keeps the grab offset all the way, as a child's would.
    const engine::Vec3 grab = engine::pressPoint(item);
    const engine::Vec3 at = item.position();
    return DragHint{.item = item.id(),
                    .from = {grab.x, grab.y},
                    .to = {target->x + grab.x - at.x, target->y + grab.y - at.y},
                    .rubs = rubbedAtTarget()};
}

}  // namespace game
