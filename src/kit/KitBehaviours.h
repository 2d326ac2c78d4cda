#pragma once
// Registers the interaction kit's behaviours (arrows, pulse, plain drag, decorations, cleaning
// tools) by their class names.

namespace engine {
class BehaviourRegistry;
}

namespace game {

void registerKit(engine::BehaviourRegistry& registry);

}  // namespace game
