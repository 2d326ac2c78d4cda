#pragma once
// Base of the drag handles whose notifications are private and reached only through subscribe
// and unsubscribe (the plain Drag, the utensils' and the board pieces' handles). Subscribing
// replaces the whole callback list with a compare-and-swap, so a subscription made from another
// thread is never lost.

#include "kit/drag/DragCore.h"
#include "kit/drag/Notification.h"

namespace game {

class EventDrag : public DragCore {
public:
    AtomicNotification::Token subscribeDown(Callback c) {
        return ActionDownEvent.subscribe(std::move(c));
    }
    void unsubscribeDown(AtomicNotification::Token t) { ActionDownEvent.unsubscribe(t); }
    AtomicNotification::Token subscribeMove(Callback c) {
        return ActionMoveEvent.subscribe(std::move(c));
    }
    void unsubscribeMove(AtomicNotification::Token t) { ActionMoveEvent.unsubscribe(t); }
    AtomicNotification::Token subscribeUp(Callback c) {
        return ActionUpEvent.subscribe(std::move(c));
    }
    void unsubscribeUp(AtomicNotification::Token t) { ActionUpEvent.unsubscribe(t); }

protected:
    explicit EventDrag(DragStyle style) : DragCore(std::move(style)) {}

private:
    void raiseDown() override { ActionDownEvent.raise(); }
    void raiseMove() override { ActionMoveEvent.raise(); }
    void raiseUp() override { ActionUpEvent.raise(); }

    AtomicNotification ActionDownEvent;
    AtomicNotification ActionMoveEvent;
    AtomicNotification ActionUpEvent;
};

}  // namespace game
