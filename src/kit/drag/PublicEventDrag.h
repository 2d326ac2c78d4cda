#pragma once
// A drag handle whose down, move and up notifications are public fields, plain lists that the
// level's own code subscribes to on the main thread.
//
// Base of the level items' and cleaning tools' drag handles: the item follows the finger while
// held, is lifted above the scene with the hint arrow at its target, and goes back where it came
// from when let go. A subclass says which objects qualify, where the target is and what a drop
// does; a successful drop lands the item (Landing), which removes the handle, so no release ever
// moves the item back.

#include "engine/Vec3.h"
#include "kit/drag/DragCore.h"
#include "kit/drag/Landing.h"
#include "kit/drag/Notification.h"

namespace game {

class PublicEventDrag : public DragCore {
public:
    // Field names are the game's own; offset and screenPoint come from DragCore.
    Notification ActionMoveEvent;
    Notification ActionUpEvent;
    Notification ActionDownEvent;
    engine::Vec3 position;  ///< world position when the handle started
    int sortingOrder = 0;   ///< sprite sorting order when the handle started

    void onStart() override;

protected:
    explicit PublicEventDrag(DragStyle style) : DragCore(std::move(style)) {}

    /// Putting the item back where the handle started, with its old sorting order.
    void releaseWork() override { putBack(position, sortingOrder); }

    /// The success path of a drop (see Landing). The caller then tells its controller.
    void land(const Landing& landing);
    /// Lands the item, then calls `next` on the controller `C`, found on the object named after
    /// its class ("Level1" holds Level1); the call is made even if a cosmetic lookup failed.
    template <class C>
    void land(const Landing& landing, void (C::*next)()) {
        land(landing);
        if (C* c = findBehaviour<C>(C::kClassName)) (c->*next)();
    }

private:
    void raiseDown() override { ActionDownEvent.raise(); }
    void raiseMove() override { ActionMoveEvent.raise(); }
    void raiseUp() override { ActionUpEvent.raise(); }
};

}  // namespace game
