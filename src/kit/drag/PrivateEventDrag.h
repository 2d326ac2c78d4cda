#pragma once
// A drag handle whose down, move and up notifications are private: reached only through
// subscribe and unsubscribe, each list swapped whole by compare-and-swap.
//
// Base of the plain Drag, the utensils' and the board pieces' handles. Because subscribing
// replaces the whole callback list at once, a subscription made from another thread is never
// lost.

#include "kit/drag/DragCore.h"
#include "kit/drag/Notification.h"

namespace game {

class PrivateEventDrag : public DragCore {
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
    explicit PrivateEventDrag(DragStyle style) : DragCore(std::move(style)) {}

private:
    void raiseDown() override { ActionDownEvent.raise(); }
    void raiseMove() override { ActionMoveEvent.raise(); }
    void raiseUp() override { ActionUpEvent.raise(); }

    AtomicNotification ActionDownEvent;
    AtomicNotification ActionMoveEvent;
    AtomicNotification ActionUpEvent;
};

}  // namespace game
