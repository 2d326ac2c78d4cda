/*
 * Forwards ad requests from menus and scenes to the single ad controller, and drops them while
 * there is none. Consent takes another path: it goes straight to the secondary network as
 * metadata, first at start-up and again whenever the parents' choice changes. The quit report is
 * subscribed separately, at set-up.
 */
#include "ads/VornAdHandler.h"

#include "ads/AdCalls.h"
#include "ads/Analytics.h"
#include "ads/GameConstants.h"
#include "ads/sdk/AdNetworks.h"
#include "engine/Engine.h"

namespace game {

namespace {
void tellConsent(engine::Engine& engine, bool consent) {
    if (sdk::AdNetworks* networks = sdk::AdNetworks::of(engine)) {
        sdk::MetaData gdpr("gdpr");
        gdpr.Set("consent", consent);
        networks->secondary().SetMetaData(gdpr);
    }
}
}  // namespace

void VornAdHandler::initializeSDK(engine::Engine& engine, bool consent) {
    if (GameConstants::firstTimeCheck) return;
    // Set before the controller is looked up, so the first call is the one that counts: the
    // controller must exist by then, as later calls return above.
    GameConstants::firstTimeCheck = true;
    // Consent is handed over before the networks are started below, so the secondary network has
    // it when it initialises.
    tellConsent(engine, consent);
    if (AdCalls::instance == nullptr) {
        engine.log().write("VornAdHandler: no ad controller to start the networks");
        return;
    }
    AdCalls::instance->initializeSDK();
}

bool VornAdHandler::personalisedAdsAllowed(engine::Engine& engine) {
    // Any stored value other than 1 reads as not allowed.
    return engine.settings().getInt(kPersonalisedAdsKey) == 1;
}

void VornAdHandler::setPersonalisedAds(engine::Engine& engine, bool allowed) {
    // The choice is stored first and so is kept even when no networks are installed; tellConsent
    // then does nothing.
    engine.settings().setInt(kPersonalisedAdsKey, allowed ? 1 : 0);
    tellConsent(engine, allowed);
}

namespace {
void interstitial() {
    if (AdCalls::instance != nullptr) AdCalls::instance->showInterstitial();
}
}  // namespace

void VornAdHandler::showSuccessInterstitial() {
    interstitial();
}
void VornAdHandler::showPlayButtonInterstitial() {
    interstitial();
}
void VornAdHandler::showExitInterstitial() {
    interstitial();
}
void VornAdHandler::showFailureInterstitial() {
    interstitial();
}
void VornAdHandler::showPauseInterstitial() {
    interstitial();
}

void VornAdHandler::showMREC() {
    if (AdCalls::instance != nullptr) AdCalls::instance->showBigBanner();
}

void VornAdHandler::hideMREC() {
    if (AdCalls::instance != nullptr) AdCalls::instance->hideBigBanner();
}

void VornAdHandler::hideBanner() {
    if (AdCalls::instance != nullptr) AdCalls::instance->RemoveBanner();
}

void VornAdHandler::showBanner() {}
void VornAdHandler::loadRewaredVideo() {}
void VornAdHandler::showRewardedVideo() {}

void VornAdHandler::RunOnStart(engine::Engine& engine) {
    // The handler keeps a reference to the engine, which must therefore outlive the subscription.
    // A second call would subscribe again and send the quit event twice.
    engine.app().onQuitting([&engine] { Quit(engine); });
}

void VornAdHandler::Quit(engine::Engine& engine) {
    Analytics::LogEvent(engine, "GameExitted", engine.scenes().activeName(), 1.0f);
}

}  // namespace game
