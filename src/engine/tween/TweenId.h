#pragma once
// Names one started tween, so that it alone can be stopped while its object's other tweens go on.

#include <cstdint>

namespace engine {

struct TweenId {
    /// Tweens are numbered from 1 in the order they are started; 0 names none.
    std::uint64_t serial = 0;

    bool valid() const { return serial != 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

}  // namespace engine
