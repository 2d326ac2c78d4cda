#pragma once
// Registers the behaviours of the ads and analytics folder by their class names.

namespace engine {
class BehaviourRegistry;
class Engine;
}  // namespace engine

namespace game {

void registerAds(engine::BehaviourRegistry& registry);

/// Puts the stand-in services (analytics) on their persistent objects; called once at set-up.
void installAdServices(engine::Engine& engine);

}  // namespace game
