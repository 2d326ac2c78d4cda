#pragma once
// A drag handle's notification: an ordered list of parameterless callbacks, raised in order.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace game {

using Callback = std::function<void()>;

/// A public list that its owner's neighbours add to directly (main thread only).
struct Notification {
    std::vector<Callback> callbacks;
    /// Runs every callback in order; an empty notification does nothing.
    void raise() const {
        for (const auto& c : callbacks)
            if (c) c();
    }
};

/// A private list reached through subscribe and unsubscribe, which replace the whole list under a
/// lock, so a subscription made from another thread is never lost. Raising reads one consistent
/// list (the one current when it began), so a callback may subscribe or unsubscribe.
class AtomicNotification {
public:
    using Token = std::uint64_t;

    /// Adds a callback; the token unsubscribes it.
    Token subscribe(Callback callback);
    /// Removes the callback with that token; unknown tokens change nothing.
    void unsubscribe(Token token);
    void raise() const;
    std::size_t size() const { return current()->size(); }

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> current() const;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
    Token nextToken_ = 1;
};

}  // namespace game
