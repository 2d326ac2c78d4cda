#pragma once
// Registers every behaviour class of the game by its exact class name, so scenes can attach them.

namespace engine {
class BehaviourRegistry;
}

namespace game {

void registerBehaviours(engine::BehaviourRegistry& registry);

}  // namespace game
