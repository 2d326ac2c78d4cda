#pragma once
// The order in which every drag handle works, written once: on press take the grab offset, do
// the press work if the object qualifies, raise the down notification; on every drag frame follow
// the finger, do the drag work (drop tests, rubbing), raise the move notification; on release
// show the cursor, do the release work if the object qualifies, raise the up notification.
// PublicEventDrag (public notification fields) and PrivateEventDrag (private lists reached by
// subscribing) differ only in how they raise.

#include <optional>

#include "engine/Vec3.h"
#include "engine/tween/TweenId.h"
#include "kit/LevelBehaviour.h"
#include "kit/drag/DragHint.h"
#include "kit/drag/DragSteps.h"
#include "kit/drag/DropBox.h"

namespace game {

class DragCore : public LevelBehaviour {
public:
    // Field names are the game's own.
    engine::Vec3 offset;       ///< object position minus the pointer's world point at press
    engine::Vec3 screenPoint;  ///< its depth is the conversion depth; nothing sets it, so 0

    void onPress() final;
    void onDrag() final;
    void onRelease() final;
    /// Awake handles are listed for the idle hint (AwakeHandles).
    void onEnable() final;
    void onDisable() final;

    /// The move that is next for this item, as the hint shows it, or nothing while it is held,
    /// while the press work does not apply to it (not its turn) or when it has nowhere to go.
    std::optional<DragHint> idleHint() const;
    /// The same move whether or not the item is held: where a finger that plays it goes next
    /// (a cleaning tool's next spot while the tool is rubbed).
    std::optional<DragHint> nextMove() const;
    /// Where the item's position must be at this moment for its drop (or its rubbing) to
    /// succeed (world units); nothing when it has nowhere to go.
    virtual std::optional<DropBox> dropBox() const { return std::nullopt; }
    /// True when the last time the child held this item it was let go and put back without
    /// ever reaching its drop box: a try that missed.
    bool missedLastHold() const { return missedLastHold_; }
    /// True while the item glides home after a release.
    bool glidingHome() const;
    /// True while the object, or the one it is part of (a tool's working end), glides home: what
    /// it passes over on the way is not its doing.
    static bool glidingHome(const engine::Object& object);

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
    /// Where the item's position goes in the hint (world units): where the hint arrow points
    /// when that lies in the drop box, else the nearest point just inside it.
    virtual std::optional<engine::Vec2> hintTarget() const {
        const std::optional<DropBox> box = dropBox();
        if (!box) return std::nullopt;
        return box->inside(dropTarget());
    }
    /// Whether the item is rubbed at its target rather than dropped there.
    virtual bool rubbedAtTarget() const { return false; }
    /// Whether the held item is where its drop or rubbing succeeds (a hold that never gets
    /// there is a try that missed); inside its drop box by default.
    virtual bool atTarget() const {
        const std::optional<DropBox> box = dropBox();
        return box && box->contains(object().position());
    }
    /// Press work of a qualifying object; the level items' lift by default.
    virtual void pressWork() { drag::lift(engine(), object(), style_, dropTarget()); }
    /// Runs after every drag step (drop tests, rubbing); may remove the handle.
    virtual void dragWork() {}
    /// Release work of a qualifying object.
    virtual void releaseWork() {}
    /// Sends the item gliding back to `start` with `startOrder`, hides the arrow, resumes its
    /// tweens.
    void putBack(engine::Vec3 start, int startOrder) {
        glide_ = drag::putBack(engine(), object(), style_, start, startOrder);
        home_ = start;
        missedLastHold_ = !reachedBox_;
    }

    virtual void raiseDown() = 0;
    virtual void raiseMove() = 0;
    virtual void raiseUp() = 0;

private:
    DragStyle style_;
    bool held_ = false;
    bool reachedBox_ = false;  // this hold has been inside the drop box
    bool missedLastHold_ = false;
    engine::TweenId glide_;
    engine::Vec3 home_;  // where it glides to
};

}  // namespace game
