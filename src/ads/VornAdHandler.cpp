/*
 * Passes the game's ad requests on to the ad controller, which is looked up afresh for a request,
 * so no pointer to it is kept here; when there is none, the request is dropped. Start-up is the
 * one place with an order: consent goes to the secondary network before the controller starts the
 * networks. The flag that makes this happen once lives in GameConstants, since this class has no
 * state of its own.
 */
#include "ads/VornAdHandler.h"

#include "ads/AdCalls.h"
#include "ads/Analytics.h"
#include "ads/GameConstants.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/SecondaryNetwork.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"

namespace game {

namespace {
// Does nothing when no networks are installed. Once a host exists, the lookup by type succeeds,
// because the host creates its SecondaryNetwork in its constructor.
void tellConsent(engine::Engine& engine, bool consent) {
    if (sdk::AdNetworks* networks = sdk::AdNetworks::of(engine)) {
        sdk::MetaData gdpr("gdpr");
        gdpr.Set("consent", consent);
        networks->network<sdk::SecondaryNetwork>().SetMetaData(gdpr);
    }
}
}  // namespace

void VornAdHandler::initializeSDK(engine::Engine& engine, bool consent) {
    GameConstants& flags = GameConstants::of(engine);
    if (flags.firstTimeCheck) return;
    // The flag counts the attempt, not its success: once it is set, later calls return above even
    // if no controller was found here.
    flags.firstTimeCheck = true;
    tellConsent(engine, consent);
    AdCalls* ads = AdCalls::instance(engine);
    if (ads == nullptr) {
        engine.log().write("VornAdHandler: no ad controller to start the networks");
        return;
    }
    ads->initializeSDK();
}

namespace {
void interstitial(engine::Engine& engine) {
    if (AdCalls* ads = AdCalls::instance(engine)) ads->showInterstitial();
}
}  // namespace

void VornAdHandler::showSuccessInterstitial(engine::Engine& engine) {
    interstitial(engine);
}
void VornAdHandler::showPlayButtonInterstitial(engine::Engine& engine) {
    interstitial(engine);
}
void VornAdHandler::showExitInterstitial(engine::Engine& engine) {
    interstitial(engine);
}
void VornAdHandler::showFailureInterstitial(engine::Engine& engine) {
    interstitial(engine);
}
void VornAdHandler::showPauseInterstitial(engine::Engine& engine) {
    interstitial(engine);
}

void VornAdHandler::showMREC(engine::Engine& engine) {
    if (AdCalls* ads = AdCalls::instance(engine)) ads->showBigBanner();
}

void VornAdHandler::hideMREC(engine::Engine& engine) {
    if (AdCalls* ads = AdCalls::instance(engine)) ads->hideBigBanner();
}

void VornAdHandler::hideBanner(engine::Engine& engine) {
    if (AdCalls* ads = AdCalls::instance(engine)) ads->RemoveBanner();
}

void VornAdHandler::showBanner(engine::Engine&) {}
void VornAdHandler::loadRewaredVideo(engine::Engine&) {}
void VornAdHandler::showRewardedVideo(engine::Engine&) {}

void VornAdHandler::RunOnStart(engine::Engine& engine) {
    // The handler captures the engine by reference, so the engine has to be alive when the
    // application quits.
    engine.app().onQuitting([&engine] { Quit(engine); });
}

void VornAdHandler::Quit(engine::Engine& engine) {
    // The scene name is read as the handler runs, so the event carries the scene active at
    // quitting, not the one at start.
    Analytics::LogEvent(engine, "GameExitted", engine.scenes().activeName(), 1.0f);
}

}  // namespace game
