#include "kit/drag/DragCore.h"

#include <utility>

#include "engine/Application.h"
#include "engine/Bounds.h"
#include "engine/tween/Tweens.h"
#include "kit/drag/AwakeHandles.h"

namespace game {

void DragCore::onEnable() {
    AwakeHandles::of(engine()).add(*this);
}

void DragCore::onDisable() {
    AwakeHandles::of(engine()).remove(*this);
}

void DragCore::onPress() {
    held_ = true;
    reachedBox_ = false;
    missedLastHold_ = false;
    engine().tweens().stop(glide_);  // taken again on its way home: it stays in the hand
    offset = drag::grabOffset(engine(), object(), screenPoint);
    if (qualifies()) pressWork();
    raiseDown();
}

void DragCore::onDrag() {
    // A handle that came while the finger was already down on its item takes the press now,
    // as if the child had pressed at this moment; the item follows from the next frame.
    if (!held_) return onPress();
    drag::follow(engine(), object(), offset, screenPoint, style_.heldZ);
    reachedBox_ = reachedBox_ || atTarget();
    dragWork();
    raiseMove();  // also in the step whose drop took the handle away
}

void DragCore::onRelease() {
    engine().app().setCursorVisible(true);
    if (!std::exchange(held_, false)) return;  // it never took the press: nothing to undo
    if (qualifiesOnRelease()) releaseWork();
    raiseUp();
}

std::optional<DragHint> DragCore::idleHint() const {
    if (held_) return std::nullopt;
    return nextMove();
}

std::optional<DragHint> DragCore::nextMove() const {
    if (!qualifies()) return std::nullopt;
    const std::optional<DropBox> box = dropBox();
    const std::optional<engine::Vec2> target = hintTarget();
    if (!box || !target) return std::nullopt;
    const engine::Object& item = object();
    // The finger keeps the grab offset all the way, as a child's would. An item on its way home
    // is shown from there: it arrives before the hand has faded in.
    const engine::Vec3 at = glidingHome() ? home_ : item.position();
    const engine::Vec3 grab = engine::pressPoint(item) + (at - item.position());
    return DragHint{.item = item.id(),
                    .from = {grab.x, grab.y},
                    .to = {target->x + grab.x - at.x, target->y + grab.y - at.y},
                    .itemFrom = {at.x, at.y},
                    .itemTo = *target,
                    .box = *box,
                    .rubs = rubbedAtTarget()};
}

bool DragCore::glidingHome() const {
    return engine().tweens().isRunning(glide_);
}

bool DragCore::glidingHome(const engine::Object& o) {
    for (const engine::Object* part = &o; part != nullptr; part = part->parent())
        if (const DragCore* handle = part->behaviour<DragCore>();
            handle != nullptr && handle->glidingHome())
            return true;
    return false;
}

}  // namespace game
