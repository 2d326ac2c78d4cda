/*
 * Fetches the game's one set of flags from the engine's services.
 */
#include "ads/GameConstants.h"

#include "engine/Engine.h"

namespace game {

GameConstants& GameConstants::of(engine::Engine& engine) {
    return engine.services().get<GameConstants>();
}

}  // namespace game
