#pragma once
// The process-wide game state shared by every scene: which scene the loading screen opens next,
// the per-level counters and step flags. It is never saved; every launch starts from zero.

#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

class GameManager {
public:
    /// The single game state, created on first use and kept for the rest of the process.
    static GameManager& Instance();

    // Field names are the ones the scenes, levels and the state dump use.
    std::int32_t sceneNumber = 0;
    std::int32_t Counter = 0;
    bool P1 = false;
    bool P2 = false;
    bool P11 = false;
    bool P22 = false;
    bool D1 = false;
    bool D2 = false;
    std::int32_t Counterw = 0;
    std::int32_t SelectionJ = 0;
    std::int32_t uten = 0;
    std::int32_t currentaddnumber = 0;
    /// Index of the rewarded-video button whose video is being shown.
    static inline std::int32_t activeReward = 0;

private:
    static GameManager* instance;
};

/// Build index of the loading scene that every scene change passes through.
inline constexpr int kLoadingSceneIndex = 3;

/// Leaves the current scene the one way the game allows: remember the successor's build index,
/// then open the loading scene, which opens the successor when its bar is full.
void leaveSceneTo(engine::Engine& engine, int sceneNumber);

}  // namespace game
