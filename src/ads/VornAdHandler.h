#pragma once
// The ad facade that menus and scenes call, one operation per placement occasion. Each forwards
// to the game's single ad controller (AdCalls::instance) or does nothing; none waits, none
// reports. It also sends the analytics event of the game quitting. Each is handed the engine the
// game runs in, which holds the controller and the facade's flag.

namespace engine {
class Engine;
}

namespace game {

class VornAdHandler {
public:
    VornAdHandler() = delete;

    /// Once per game: gives the secondary network its consent metadata ("gdpr" / "consent")
    /// and starts both networks; later calls do nothing. The game gives no consent: the menu
    /// passes false, always.
    static void initializeSDK(engine::Engine& engine, bool consent);

    /// The settings key an older version kept a parents' "personalised ads" choice under. It is
    /// still read as the settings are, and means nothing: no request is ever personalised.
    static constexpr const char* kPersonalisedAdsKey = "PersonalisedAds";

    // The interstitial occasions: the same request under five names.
    static void showSuccessInterstitial(engine::Engine& engine);
    static void showPlayButtonInterstitial(engine::Engine& engine);
    static void showExitInterstitial(engine::Engine& engine);
    static void showFailureInterstitial(engine::Engine& engine);
    static void showPauseInterstitial(engine::Engine& engine);

    /// Shows the big banner if it has loaded.
    static void showMREC(engine::Engine& engine);
    /// Hides the big banner if it has loaded.
    static void hideMREC(engine::Engine& engine);
    /// Destroys both banners.
    static void hideBanner(engine::Engine& engine);
    /// Banners show themselves once loaded, so there is nothing to do.
    static void showBanner(engine::Engine& engine);
    /// Rewarded videos load themselves and are asked for through AdCalls::ShowRewardedAd.
    static void loadRewaredVideo(engine::Engine& engine);
    static void showRewardedVideo(engine::Engine& engine);

    /// Called once when the game starts: Quit is to run when the application is quitting.
    static void RunOnStart(engine::Engine& engine);
    /// Sends "GameExitted" with the active scene's name.
    static void Quit(engine::Engine& engine);
};

}  // namespace game
