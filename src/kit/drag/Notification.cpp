#include "kit/drag/Notification.h"

#include <algorithm>

namespace game {

AtomicNotification::Token AtomicNotification::subscribe(Callback callback) {
    const Token token = nextToken_.fetch_add(1);
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        next->push_back({token, callback});
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
            return token;
    }
}

void AtomicNotification::unsubscribe(Token token) {
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        next->erase(std::remove_if(next->begin(), next->end(),
                                   [&](const Entry& e) { return e.token == token; }),
                    next->end());
        if (next->size() == current->size()) return;
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
            return;
    }
}

void AtomicNotification::raise() const {
    const auto list = list_.load();
    for (const Entry& e : *list)
        if (e.callback) e.callback();
}

}  // namespace game
