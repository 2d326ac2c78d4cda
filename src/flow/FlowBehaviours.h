#pragma once
// Registers the game flow's behaviours (menus, loading screens, sound objects) by their class
// names.

namespace engine {
class BehaviourRegistry;
}

namespace game {

void registerFlow(engine::BehaviourRegistry& registry);

}  // namespace game
