#pragma once
// Registers the interaction kit's behaviours (arrows, pulse, plain drag) by their class names.

namespace engine {
class BehaviourRegistry;
}

namespace game {

void registerKit(engine::BehaviourRegistry& registry);

}  // namespace game
