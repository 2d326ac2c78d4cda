#pragma once
// A notification of a stand-in network: handlers are added with += and all run, in order, when
// the network raises it.

#include <functional>
#include <utility>
#include <vector>

namespace game::sdk {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event& operator+=(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }
    /// Called by the network: runs every handler with the arguments.
    void raise(const Args&... args) const {
        const auto copy = handlers_;  // a handler may add another
        for (const auto& h : copy) h(args...);
    }
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace game::sdk
