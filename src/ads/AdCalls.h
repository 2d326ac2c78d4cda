#pragma once
// The one behaviour that drives both ad networks. It comes with the main menu, survives every
// later scene (a copy in a re-entered menu removes itself) and is reached through `instance`,
// which asks the engine the game runs in.
// The primary network serves banners, the big banner, three interstitial slots and a rewarded
// ad; the secondary network is the fallback for interstitials and rewarded videos.
//
// One ad is on the screen at a time: a full-screen ad alone; else the big banner, while a loading
// screen shows it, in place of the banners; else the banner. Every request is a child's: never
// personalised. When an interstitial may be asked for is AdPlacement's.
//
// The primary network's notifications arrive from its own side; every handler is handed to the
// network's main-thread executor before it touches any state. The secondary network answers its
// listeners on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "ads/AdSizes.h"
#include "ads/sdk/PrimaryAds.h"
#include "ads/sdk/SecondaryListeners.h"
#include "engine/Behaviour.h"

namespace game {

namespace sdk {
class AdNetworks;
}

class AdCalls : public engine::Behaviour,
                public sdk::InitializationListener,
                public sdk::LoadListener,
                public sdk::ShowListener {
    SK_BEHAVIOUR(AdCalls)
public:
    /// The game's single live controller; null until the menu's first visit.
    static AdCalls* instance(engine::Engine& engine);

    std::shared_ptr<sdk::InterstitialAd> interstitial1, interstitial2, interstitial3;
    std::shared_ptr<sdk::BannerView> bannerView1, bannerView2;
    std::shared_ptr<sdk::BannerView> BigBannerView;
    std::shared_ptr<sdk::RewardedAd> rewardedAd;
    // Configuration, set in the menu scene's data.
    std::string secondaryGameId;
    std::string myRewPlacementId = "Rewarded_Android";
    std::string myIntPlacementId = "Interstitial_Android";
    std::string interstitialUnitId1, interstitialUnitId2, interstitialUnitId3;
    std::string bannerUnitId1, bannerUnitId2;
    std::string bigBannerUnitId;
    std::string rewardedUnitId;
    AdSizes _bannerType = AdSizes::Banner;
    sdk::AdPosition _bannerPosition1 = sdk::AdPosition::Top;
    sdk::AdPosition _bannerPosition2 = sdk::AdPosition::Bottom;
    bool TestAds = false;
    bool TwoBanners = false;
    // State.
    bool isBigBannerLoaded = false;
    std::function<void()> successAction;
    std::function<void()> failAction;

    void onCreate() override;
    void onStart() override;
    /// A full-screen ad that has closed gives the screen back to the banners.
    void onUpdate() override;
    void onDestroy() override;

    /// Starts the primary network, then the secondary one.
    void initializeSDK();
    /// Shows an interstitial from the first source that has one loaded.
    void showInterstitial();
    void showBigBanner();
    void hideBigBanner();
    /// Destroys both banners.
    void RemoveBanner();
    /// Shows a rewarded video: `Success` runs later when the reward is earned, `Fail` at once
    /// when no network can show one; before the primary network has started, neither runs.
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RewardVideo(const std::string& _reward);
    void showSecondaryInterstitial();
    void showSecondaryRewarded();
    void loadSecondaryInterstitial();
    void loadSecondaryRewarded();

    void initComplete();
    void RequestInterstitial1();
    void RequestInterstitial2();
    void RequestInterstitial3();
    void CreateAndLoadRewardedAd();
    void RequestBanner1();
    void RequestBanner2();
    void RequestBigBanner();
    void HandleOnAdClosed1();
    void HandleOnAdClosed2();
    void HandleOnAdClosed3();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void RewardedAd_OnAdFailedToLoad();
    void BigBannerAdLoaded();

    // The secondary network's listeners.
    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::InitializationError error,
                                const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnFailedToLoad(const std::string& placementId, sdk::LoadError error,
                        const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowFailure(const std::string& placementId, sdk::ShowError error,
                       const std::string& message) override;
    void OnShowComplete(const std::string& placementId, sdk::ShowCompletion state) override;

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    /// The networks of this run; null (said once in the log) when there are none.
    sdk::AdNetworks* networks();
    /// Every request says it is for a child, and is never personalised.
    sdk::AdAudience audience();
    /// Shows at most one ad: the full-screen one, else the big banner if it is wanted, else the
    /// first banner. Called at every change of what is asked for or shown.
    void arrangeAds();
    /// After asking a network to show a full-screen ad: what went on the screen.
    void fullScreenAsked(bool interstitial);
    sdk::AdRequest request();
    /// A handler for a primary notification: the method runs on the main thread during the
    /// next frame update, if this controller still lives then.
    std::function<void()> onMainThread(void (AdCalls::*method)());
    /// Writes every failed load of `ad` to the log, on the main thread, as the secondary
    /// network's listeners do for its placements.
    void logFailures(sdk::PrimaryAd& ad);
    void requestInterstitial(std::shared_ptr<sdk::InterstitialAd>& slot, const std::string& unit,
                             void (AdCalls::*closed)());
    void requestBanner(std::shared_ptr<sdk::BannerView>& view, const std::string& unit,
                       sdk::AdPosition position, const char* logLine);
    /// Where the engine keeps which controller is the live one.
    struct Live {
        AdCalls* controller = nullptr;
    };
    bool toldNoNetworks_ = false;
    bool bigBannerWanted_ = false;  // between showBigBanner and hideBigBanner
    bool fullScreenSeen_ = false;   // a full-screen ad was up at the last arrangement
    // What the video now on the screen earns. A request replaces successAction at once, but a
    // video's outcome may come after the next request (the secondary network tells of it a
    // frame or two after it was closed), and it belongs to the request that showed that video.
    std::function<void()> earns_;
    /// The success action of the latest secondary video asked for; it earns once that shows.
    std::function<void()> secondaryAsked_;
};

}  // namespace game
