#pragma once
// The plain drag handle attached by scene data: the object follows the finger at depth 0 and
// stays where it is let go; nothing is lifted, pointed at or put back.

#include "engine/Behaviour.h"
#include "engine/Vec3.h"
#include "kit/Notification.h"

namespace game {

class Drag : public engine::Behaviour {
    SK_BEHAVIOUR(Drag)
public:
    engine::Vec3 screenPoint;
    engine::Vec3 offset;

    void onPress() override;
    void onDrag() override;
    void onRelease() override;

    AtomicNotification::Token subscribeDown(Callback c) { return ActionDownEvent.subscribe(std::move(c)); }
    void unsubscribeDown(AtomicNotification::Token t) { ActionDownEvent.unsubscribe(t); }
    AtomicNotification::Token subscribeMove(Callback c) { return ActionMoveEvent.subscribe(std::move(c)); }
    void unsubscribeMove(AtomicNotification::Token t) { ActionMoveEvent.unsubscribe(t); }
    AtomicNotification::Token subscribeUp(Callback c) { return ActionUpEvent.subscribe(std::move(c)); }
    void unsubscribeUp(AtomicNotification::Token t) { ActionUpEvent.unsubscribe(t); }

private:
    AtomicNotification ActionDownEvent;
    AtomicNotification ActionMoveEvent;
    AtomicNotification ActionUpEvent;
};

}  // namespace game
