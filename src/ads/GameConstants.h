#pragma once
// The ad facade's flags: one set per game, kept by the engine the game runs in.

namespace engine {
class Engine;
}

namespace game {

struct GameConstants {
    /// The flags of the game that `engine` runs, made on first use.
    static GameConstants& of(engine::Engine& engine);

    /// True once the ad networks have been started in this game (by the first menu visit).
    bool firstTimeCheck = false;
};

}  // namespace game
