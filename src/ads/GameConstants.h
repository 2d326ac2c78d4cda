#pragma once
// Process-wide flags of the ad facade.

namespace game {

struct GameConstants {
    /// True once the ad networks have been started in this process (by the first menu visit).
    static inline bool firstTimeCheck = false;
};

}  // namespace game
