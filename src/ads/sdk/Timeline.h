#pragma once
// The stand-in networks' own clock: work they have promised for later (a load that finishes, an
// answer that arrives), run in due order on game time, so that a headless run repeats exactly.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/Time.h"

namespace game::sdk {

class Timeline {
public:
    /// Runs `work` at the first run() whose time is at least `due`.
    void at(engine::Ticks due, std::function<void()> work) {
        pending_.emplace(Key{due, ++order_}, std::move(work));
    }
    /// Runs, in due order, everything due by `now` that was asked for before this call.
    void run(engine::Ticks now) {
        const std::uint64_t last = order_;  // work asked for meanwhile waits for the next run
        for (;;) {
            auto it = pending_.begin();
            while (it != pending_.end() && it->first.due <= now && it->first.order > last) ++it;
            if (it == pending_.end() || it->first.due > now) return;
            auto work = std::move(it->second);
            pending_.erase(it);
            work();  // may add work or clear everything: look again from the start
        }
    }
    void clear() { pending_.clear(); }
    std::size_t size() const { return pending_.size(); }

private:
    struct Key {
        engine::Ticks due;
        std::uint64_t order;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : order < o.order; }
    };
    std::map<Key, std::function<void()>> pending_;
    std::uint64_t order_ = 0;
};

}  // namespace game::sdk
