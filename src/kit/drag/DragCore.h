#pragma once
// The order in which every drag handle works, written once: on press take the grab offset, do
// the press work if the object qualifies, raise the down notification; on every drag frame follow
// the finger, do the drag work (drop tests, rubbing), raise the move notification; on release
// show the cursor, do the release work if the object qualifies, raise the up notification.
// PublicEventDrag (public notification fields) and PrivateEventDrag (private lists reached by
// subscribing) differ only in how they raise.

#include <optional>

#include "engine/Vec3.h"
#include "kit/LevelBehaviour.h"
#include "kit/drag/DragHint.h"
#include "kit/drag/DragSteps.h"

namespace game {

class DragCore : public LevelBehaviour {
public:
    // Field names are the game's own.
    engine::Vec3 offset;       ///< object position minus the pointer's world point at press
    engine::Vec3 screenPoint;  ///< its depth is the conversion depth; nothing sets it, so 0

    void onPress() final;
    void onDrag() final;
    void onRelease() final;

    /// The move the idle hint shows for this item, or nothing while it is held, while the press
    /// work does not apply to it (not its turn) or when it has nowhere left to go.
    std::optional<DragHint> idleHint() const;
    /// The same move whether or not the item is held: where a finger that plays it goes next
    /// (a cleaning tool's next spot while the tool is rubbed).
    std::optional<DragHint> nextMove() const;

protected:
    explicit DragCore(DragStyle style) : style_(std::move(style)) {}

    /// Whether the press work applies to this object at this moment (the style's rule by default).
    virtual bool qualifies() const { return style_.qualifies(object()); }
    /// The release rule; the same as the press rule unless the style or a class says otherwise.
    virtual bool qualifiesOnRelease() const {
        return style_.releaseQualifies ? style_.releaseQualifies(object()) : qualifies();
    }
    /// Where the hint arrow points while the item is held (world units).
    virtual engine::Vec2 dropTarget() const { return {}; }
    /// Where the item's position must go for its drop to succeed, for the idle hint (world
    /// units); where the hint arrow points by default, which for most items lies in their box.
    virtual std::optional<engine::Vec2> hintTarget() const { return dropTarget(); }
    /// Whether the item is rubbed at its target rather than dropped there.
    virtual bool rubbedAtTarget() const { return false; }
    /// Press work of a qualifying object; the level items' lift by default.
    virtual void pressWork() { drag::lift(engine(), object(), style_, dropTarget()); }
    /// Runs after every drag step (drop tests, rubbing); may remove the handle.
    virtual void dragWork() {}
    /// Release work of a qualifying object.
    virtual void releaseWork() {}
    /// Puts the item back at `start` with `startOrder`, hides the arrow, resumes its tweens.
    void putBack(engine::Vec3 start, int startOrder) {
        drag::putBack(engine(), object(), style_, start, startOrder);
    }

    virtual void raiseDown() = 0;
    virtual void raiseMove() = 0;
    virtual void raiseUp() = 0;

private:
    DragStyle style_;
    bool held_ = false;
};

}  // namespace game
