/*
 * Stores the callbacks in a list that is not modified once published: changes are made to a copy
 * under the mutex, then the pointer is swapped, while raise walks the list it picked up.
 */
#include "kit/drag/Notification.h"

#include <algorithm>

namespace game {

AtomicNotification::Token AtomicNotification::subscribe(Callback callback) {
    std::lock_guard lock(mutex_);
    const Token token = nextToken_++;
    auto next = std::make_shared<List>(*list_);
    next->push_back({token, std::move(callback)});
    list_ = std::move(next);
    return token;
}

void AtomicNotification::unsubscribe(Token token) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*list_);
    next->erase(std::remove_if(next->begin(), next->end(),
                               [&](const Entry& e) { return e.token == token; }),
                next->end());
    if (next->size() != list_->size()) list_ = std::move(next);
}

std::shared_ptr<const AtomicNotification::List> AtomicNotification::current() const {
    std::lock_guard lock(mutex_);
    return list_;
}

void AtomicNotification::raise() const {
    const auto list = current();
    // The mutex is free again here, so callbacks can change subscriptions without deadlock; one
    // removed meanwhile still runs this time.
    for (const Entry& e : *list)
        if (e.callback) e.callback();
}

}  // namespace game
