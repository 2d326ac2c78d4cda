#include "ads/AdsBehaviours.h"

#include "ads/AnalyticsInit.h"
#include "ads/sdk/AnalyticsService.h"
#include "engine/BehaviourRegistry.h"

namespace game {

void registerAds(engine::BehaviourRegistry& registry) {
    registry.add<AnalyticsInit>();
}

void installAdServices(engine::Engine& engine) {
    sdk::AnalyticsService::install(engine);
}

}  // namespace game
