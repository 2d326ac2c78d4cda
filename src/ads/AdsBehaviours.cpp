/*
 * Enters the ad behaviours in the registry and sets up the services they talk to. The
 * configuration is loaded before either service is installed, so a failed load returns its error
 * with nothing half set up.
 */
#include "ads/AdsBehaviours.h"

#include "ads/AdCalls.h"
#include "ads/AnalyticsInit.h"
#include "ads/CrossPromotion.h"
#include "ads/DisableAdUi.h"
#include "ads/VornAdHandler.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/AnalyticsService.h"
#include "engine/Assets.h"
#include "engine/BehaviourRegistry.h"
#include "engine/Engine.h"

namespace game {

void registerAds(engine::BehaviourRegistry& registry) {
    registry.add<AdCalls>();
    registry.add<AnalyticsInit>();
    registry.add<CrossPromotion>();
    registry.add<DisableAdUi>();
}

engine::LoadResult<void> installAdServices(engine::Engine& engine, const std::string& adsMode) {
    engine::LoadResult<sdk::AdConfig> config =
        sdk::AdConfig::load(engine.assets().gameData() / "ads.json", adsMode);
    if (!config) return engine::LoadError{config.error()};
    sdk::AnalyticsService::install(engine);
    // `config` is moved from here and must not be read afterwards.
    sdk::AdNetworks::install(engine, std::move(*config));
    VornAdHandler::RunOnStart(engine);
    return {};
}

}  // namespace game
