#pragma once
// The game state shared by every scene: which scene the loading screen opens next, the per-level
// counters and step flags. There is one per game, kept by the engine the game runs in (see
// engine/Services.h), so it lasts as long as that engine. It is never saved; every launch starts
// from zero.

#include <cstdint>

#include "flow/BuildIndex.h"

namespace engine {
class Engine;
}

namespace game {

class GameManager {
public:
    /// The game state of the engine the game runs in, made on first use.
    static GameManager& Instance(engine::Engine& engine);

    // Field names are the ones the scenes, levels and the state dump use.
    /// Build index the loading scene opens when its bar is full (see BuildIndex).
    std::int32_t sceneNumber = 0;
    /// Number of the item being worked on: drag handles build names such as "dish" + Counter.
    std::int32_t Counter = 0;
    /// Level 1: the current plate of the first phase may be dragged and placed.
    bool P1 = false;
    /// Level 1: the same for the second phase.
    bool P2 = false;
    /// Dish washing: the current dish of the first phase may be dragged and placed.
    bool P11 = false;
    /// Dish washing: the same for the second phase.
    bool P22 = false;
    /// Pipe repair: the screwdriver may work the first screw.
    bool D1 = false;
    /// Pipe repair: the screwdriver may work the second screw.
    bool D2 = false;
    /// Finale: number of the item being placed.
    std::int32_t Counterw = 0;
    /// Level number (1 to 5) the slider loading screen opens; nothing sets it.
    std::int32_t SelectionJ = 0;
    /// Mini-game: utensils sorted so far; 9 completes it.
    std::int32_t uten = 0;
    /// Loading screens passed so far in this process; an odd count shows an interstitial.
    std::int32_t currentaddnumber = 0;
    /// Index of the rewarded-video button whose video is being shown. (A static beside the
    /// single game state in the game's first design; one per game either way.)
    std::int32_t activeReward = 0;
};

/// Leaves the current scene the one way the game allows: remember the successor's build index,
/// then open the loading scene, which opens the successor when its bar is full.
void leaveSceneTo(engine::Engine& engine, BuildIndex next);

}  // namespace game
