#pragma once
// Registers the behaviours of the ads and analytics folder by their class names, and sets up
// the stand-in services they talk to.

#include <string>

#include "engine/LoadResult.h"

namespace engine {
class BehaviourRegistry;
class Engine;
}  // namespace engine

namespace game {

void registerAds(engine::BehaviourRegistry& registry);

/// Called once at set-up, after the game data is loaded: puts the stand-in ad networks (acting
/// as data/ads.json says for `adsMode`) and the analytics service on their persistent objects,
/// and subscribes the quit event. A failure names the bad file and field.
engine::LoadResult<void> installAdServices(engine::Engine& engine,
                                           const std::string& adsMode = "fill");

}  // namespace game
