#pragma once
// Base of the level items' and cleaning tools' drag handles: the item follows the finger while
// held, is lifted above the scene with the hint arrow at its target, and goes back where it came
// from when let go. A subclass says which objects qualify, where the target is and what a drop
// does; a successful drop removes the handle, so no release ever moves the item back.

#include "engine/Vec3.h"
#include "kit/ArrowPointer.h"
#include "kit/DragSteps.h"
#include "kit/Notification.h"

namespace game {

class DragHandle : public ArrowPointer {
public:
    // Field names are the game's own.
    engine::Vec3 offset;       ///< object position minus the pointer's world point at press
    engine::Vec3 screenPoint;  ///< its depth is the conversion depth; nothing sets it, so 0
    Notification ActionMoveEvent;
    Notification ActionUpEvent;
    Notification ActionDownEvent;
    engine::Vec3 position;  ///< world position when the handle started
    int sortingOrder = 0;   ///< sprite sorting order when the handle started

    void onStart() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

protected:
    explicit DragHandle(DragStyle style) : style_(std::move(style)) {}
    const DragStyle& style() const { return style_; }

    /// Whether the press work applies to this object at this moment (the style's rule by default).
    virtual bool qualifies() const { return style_.qualifies(object()); }
    /// The release rule; the same as the press rule unless the style or a class says otherwise.
    virtual bool qualifiesOnRelease() const {
        return style_.releaseQualifies ? style_.releaseQualifies(object()) : qualifies();
    }
    /// Where the hint arrow points while the item is held (world units).
    virtual engine::Vec2 dropTarget() const { return {}; }
    /// Press work of a qualifying object; the level items' lift by default.
    virtual void pressWork();
    /// Runs after every drag step (drop tests, stain updates).
    virtual void dragWork() {}
    /// Release work of a qualifying object; putting the item back by default.
    virtual void releaseWork();

private:
    DragStyle style_;
};

}  // namespace game
