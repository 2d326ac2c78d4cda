/*
 * Runs the game's banners, interstitials and rewarded videos over two ad networks, trying the
 * primary one first and the secondary one when the primary has nothing loaded. initializeSDK
 * starts both: the primary's completion queues the first requests, which fill the ad slots, while
 * the secondary answers through the listener methods. Events of the primary ads go through the
 * main thread queue before they touch this object, and a closed interstitial or rewarded ad
 * requests its successor. A reward callback waits in earns_ until an ad reports it earned.
 * arrangeAds picks the one banner that may be visible, from flags the other methods set.
 */
#include "ads/AdCalls.h"

#include <utility>

#include "ads/AdPlacement.h"
#include "ads/VornAdHandler.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/PrimaryNetwork.h"
#include "ads/sdk/SecondaryNetwork.h"
#include "engine/BehaviourRef.h"
#include "engine/Engine.h"
#include "engine/GameCodeFailures.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/World.h"

namespace game {

namespace {

using sdk::AdPosition;

// The error text in positionField lists these names by hand, so a new entry has to be added there
// as well.
constexpr std::pair<const char*, AdPosition> kPositions[] = {
    {"top", AdPosition::Top},
    {"bottom", AdPosition::Bottom},
    {"top-left", AdPosition::TopLeft},
    {"top-right", AdPosition::TopRight},
    {"bottom-left", AdPosition::BottomLeft},
    {"bottom-right", AdPosition::BottomRight},
    {"centre", AdPosition::Center},
};

// Captures the member pointer, so one reader serves both banner positions. An empty string
// returned means the value was taken; any other text is the error.
engine::FieldTable::Entry positionField(std::string name, AdPosition AdCalls::*member) {
    return {std::move(name),
            [member](engine::Behaviour& b, const nlohmann::json& j, const engine::ObjectResolver&) {
                // Names match exactly, case included. A value that is no string, or an unknown
                // name, falls out of the loop and leaves the member as it was.
                for (const auto& [text, position] : kPositions)
                    if (j.is_string() && j == text) {
                        // The cast is unchecked, so this entry belongs only in the field table of
                        // AdCalls.
                        static_cast<AdCalls&>(b).*member = position;
                        return std::string();
                    }
                return std::string(
                    "expected one of top, bottom, top-left, top-right, bottom-left, "
                    "bottom-right, centre");
            }};
}

// Takes the size by name or by number: "SmartBanner" and 1 both give AdSizes::SmartBanner, while 2
// or "banner" gives the error text and leaves the field unchanged.
engine::FieldTable::Entry sizeField() {
    return {"_bannerType",
            [](engine::Behaviour& b, const nlohmann::json& j, const engine::ObjectResolver&) {
                AdSizes& size = static_cast<AdCalls&>(b)._bannerType;
                if (j == "Banner" || j == 0)
                    size = AdSizes::Banner;
                else if (j == "SmartBanner" || j == 1)
                    size = AdSizes::SmartBanner;
                else
                    return std::string("expected \"Banner\" or \"SmartBanner\"");
                return std::string();
            }};
}

// The calls into the networks that the controller answers for itself: an error raised in one is
// caught here and its message written to the log, and the call simply ends. It is not charged to
// the behaviour that asked (a loading screen, a selection button), which plays on.
template <class Call>
void caught(engine::Engine& engine, const char* method, Call&& call) {
    try {
        // A throw skips the rest of the call, but the caller goes on after caught returns, so a
        // failed show still reaches fullScreenAsked.
        call();
    } catch (...) {
        // current_exception is set only while the exception is being handled, so the text has to
        // be made inside this block.
        engine.log().write(std::string(method) + ": " +
                           engine::GameCodeFailures::describe(std::current_exception()));
    }
}

}  // namespace

// Returns the controller that onCreate registered. It is null again once that controller is
// destroyed, so callers must check.
AdCalls* AdCalls::instance(engine::Engine& engine) {
    return engine.services().get<Live>().controller;
}

// The first controller wins: it registers itself and outlives scene loads, so its ads and waiting
// callbacks carry over. A later copy finds the place taken and removes itself.
void AdCalls::onCreate() {
    engine().world().keepAcrossLoads(object());
    // A reference to the pointer, so the assignment at the end changes the service's own entry.
    AdCalls*& live = engine().services().get<Live>().controller;
    if (live != nullptr && live != this) {
        // The copy that comes with a re-entered menu: it goes, and no lookup finds it meanwhile.
        object().setActive(false);
        engine().world().destroy(object());
        return;
    }
    live = this;
}

// Unit ids are read when an ad is created, so this swap affects only the requests made after it.
void AdCalls::onStart() {
    if (!TestAds) return;
    interstitialUnitId1 = sdk::PrimaryNetwork::kSampleInterstitial;
    bannerUnitId1 = sdk::PrimaryNetwork::kSampleBanner;
    bannerUnitId2 = sdk::PrimaryNetwork::kSampleBanner;
    rewardedUnitId = sdk::PrimaryNetwork::kSampleRewarded;
}

void AdCalls::onDestroy() {
    // Clears the entry only if it points here: a copy turned away by onCreate is destroyed too,
    // and must not unregister the live controller.
    if (AdCalls*& live = engine().services().get<Live>().controller; live == this) live = nullptr;
    if (sdk::AdNetworks* n = sdk::AdNetworks::of(engine())) {
        for (const auto& network : n->networks()) {
            // The secondary network was handed this object as a plain pointer in its listener
            // roles, so each role is withdrawn before the object goes.
            network->forget(static_cast<sdk::InitializationListener*>(this));
            network->forget(static_cast<sdk::LoadListener*>(this));
            network->forget(static_cast<sdk::ShowListener*>(this));
        }
    }
}

// Gives null in a run without networks, and callers then return. The flag keeps the log to one
// line per controller, however many requests are made.
sdk::AdNetworks* AdCalls::networks() {
    sdk::AdNetworks* n = sdk::AdNetworks::of(engine());
    if (n == nullptr && !toldNoNetworks_) {
        toldNoNetworks_ = true;
        engine().log().write("AdCalls: no ad networks in this run");
    }
    return n;
}

// A child's data is never theirs to give, nor a tap behind a gate a parent's consent: no request
// of the game is personalised.
sdk::AdAudience AdCalls::audience() {
    return sdk::AdAudience::child();
}

// Full-screen ads come first, then the big banner, then bannerView1, then bannerView2. With both
// small banners present and nothing above them, bannerView1 shows and bannerView2 is hidden; if
// bannerView1 is empty, bannerView2 shows. Call it after changing anything it reads, or the old
// arrangement stays on the screen.
void AdCalls::arrangeAds() {
    // Asks of() directly, since networks() would log a line when there are none.
    sdk::AdNetworks* n = sdk::AdNetworks::of(engine());
    const bool fullScreen = n != nullptr && n->screen().fullScreenShown();
    // Records the state this arrangement was made for; onUpdate compares against it to notice a
    // change.
    fullScreenSeen_ = fullScreen;
    const bool big = isBigBannerLoaded && BigBannerView && bigBannerWanted_ && !fullScreen;
    if (isBigBannerLoaded && BigBannerView) big ? BigBannerView->Show() : BigBannerView->Hide();
    // Starting at true under a full-screen ad makes the loop hide both small banners.
    bool bannerShown = big || fullScreen;
    for (std::shared_ptr<sdk::BannerView>* view : {&bannerView1, &bannerView2}) {
        if (!*view) continue;
        bannerShown ? (*view)->Hide() : (*view)->Show();
        bannerShown = true;  // the second banner, if any, never beside the first
    }
}

// Follows each attempt to show a full-screen ad. AdPlacement hears of an interstitial only if the
// screen reports a full-screen ad up at this point, so an attempt that showed nothing is not
// counted.
void AdCalls::fullScreenAsked(bool interstitial) {
    sdk::AdNetworks* n = sdk::AdNetworks::of(engine());
    if (interstitial && n != nullptr && n->screen().fullScreenShown())
        AdPlacement::of(engine()).interstitialShown(engine());
    arrangeAds();
}

// Notices full-screen ads that open or close between calls, such as one the player closes. The
// banners are rearranged only on a change, not every frame.
void AdCalls::onUpdate() {
    sdk::AdNetworks* n = sdk::AdNetworks::of(engine());
    if (n != nullptr && n->screen().fullScreenShown() != fullScreenSeen_) arrangeAds();
}

sdk::AdRequest AdCalls::request() {
    return sdk::AdRequest{.audience = audience()};
}

// Turns a method into a handler for network events: the event only posts a task, and the method
// runs when the main thread takes it. The handler holds a BehaviourRef instead of this, so an
// event that outlives the controller does nothing. The engine is held by plain pointer and must
// outlive the handler.
std::function<void()> AdCalls::onMainThread(void (AdCalls::*method)()) {
    engine::Engine* e = &engine();
    return [e, self = engine::BehaviourRef<AdCalls>(*this), method] {
        e->mainThread().post([self, method] {
            // Looked up when the task runs, not when the event fires, because the controller can
            // be destroyed in between.
            if (AdCalls* a = self.get()) (a->*method)();
        });
    };
}

// The handler captures the engine and a ready-made text, not the ad or the controller, so it can
// still log after either is gone.
void AdCalls::logFailures(sdk::PrimaryAd& ad) {
    engine::Engine* e = &engine();
    const std::string what = std::string(ad.kind()) + " " + ad.unitId();
    ad.OnAdFailedToLoad += [e, what](const sdk::LoadAdError& error) {
        // The error is a reference that may end with the event, so its message is copied into the
        // task.
        e->mainThread().post([e, what, why = error.message] {
            e->log().write("Primary ads: " + what + " failed to load: " + why);
        });
    };
}

// The two networks report back differently: the primary calls the function given here, the
// secondary calls OnInitializationComplete or OnInitializationFailed on this object.
void AdCalls::initializeSDK() {
    sdk::AdNetworks* n = networks();
    if (n == nullptr) return;
    n->network<sdk::PrimaryNetwork>().Initialize(
        [self = engine::BehaviourRef<AdCalls>(*this)](const sdk::InitializationStatus&) {
            if (AdCalls* a = self.get()) a->initComplete();
        });
    n->network<sdk::SecondaryNetwork>().Initialize(secondaryGameId, TestAds, this);
}

// Called from the network's side: the start-up requests wait for the next frame update.
void AdCalls::initComplete() {
    sdk::AdNetworks* n = networks();
    if (n == nullptr) return;
    n->network<sdk::PrimaryNetwork>().executeInUpdate(
        [self = engine::BehaviourRef<AdCalls>(*this)] {
            AdCalls* a = self.get();
            if (a == nullptr) return;
            // These calls fill the slots. showInterstitial, ShowRewardedAd and RewardVideo read an
            // empty slot as a network that has not started.
            a->CreateAndLoadRewardedAd();
            a->RequestInterstitial1();
            a->RequestInterstitial2();
            a->RequestInterstitial3();
            a->RequestBanner1();
            a->RequestBigBanner();
            if (a->TwoBanners) a->RequestBanner2();
        });
}

// Shared by the three interstitial slots. slot is the member itself, and closed must be the
// handler that refills the same one: closing the ad in interstitial1 runs HandleOnAdClosed1, which
// calls RequestInterstitial1, which puts a new ad in interstitial1.
void AdCalls::requestInterstitial(std::shared_ptr<sdk::InterstitialAd>& slot,
                                  const std::string& unit, void (AdCalls::*closed)()) {
    sdk::AdNetworks* n = networks();
    if (n == nullptr) return;
    slot = sdk::InterstitialAd::create(n->network<sdk::PrimaryNetwork>(),
                                       unit);  // the old one is simply dropped
    // Handlers go on before LoadAd, so an outcome reported during that call is not missed.
    slot->OnAdClosed += onMainThread(closed);
    logFailures(*slot);
    slot->LoadAd(request());
}

void AdCalls::RequestInterstitial1() {
    requestInterstitial(interstitial1, interstitialUnitId1, &AdCalls::HandleOnAdClosed1);
}
void AdCalls::RequestInterstitial2() {
    requestInterstitial(interstitial2, interstitialUnitId2, &AdCalls::HandleOnAdClosed2);
}
void AdCalls::RequestInterstitial3() {
    requestInterstitial(interstitial3, interstitialUnitId3, &AdCalls::HandleOnAdClosed3);
}

void AdCalls::CreateAndLoadRewardedAd() {
    sdk::AdNetworks* n = networks();
    if (n == nullptr) return;
    rewardedAd = sdk::RewardedAd::create(n->network<sdk::PrimaryNetwork>(), rewardedUnitId);
    // onMainThread gives a function without arguments, so events that carry one are wrapped in a
    // lambda that drops it.
    auto failed = onMainThread(&AdCalls::RewardedAd_OnAdFailedToLoad);
    rewardedAd->OnAdFailedToLoad += [failed](const sdk::LoadAdError&) { failed(); };
    auto earned = onMainThread(&AdCalls::HandleUserEarnedReward);
    rewardedAd->OnUserEarnedReward += [earned](const sdk::Reward&) { earned(); };
    rewardedAd->OnAdClosed += onMainThread(&AdCalls::HandleRewardedAdClosed);
    logFailures(*rewardedAd);
    rewardedAd->LoadAd(request());
}

// view is the member itself, so the new banner takes the old one's place and the arrangeAds call
// at the end already works on it.
void AdCalls::requestBanner(std::shared_ptr<sdk::BannerView>& view, const std::string& unit,
                            AdPosition position, const char* logLine) {
    sdk::AdNetworks* n = networks();
    // Logged before the null check, so the request appears even in a run without networks.
    engine().log().write(logLine);
    if (n == nullptr) return;
    const auto size =
        _bannerType == AdSizes::SmartBanner ? sdk::AdSize::SmartBanner : sdk::AdSize::Banner;
    view = sdk::BannerView::create(n->network<sdk::PrimaryNetwork>(), unit, size, position);
    logFailures(*view);
    view->LoadAd(request());
    arrangeAds();  // a banner that loads while another ad shows stays hidden meanwhile
}

void AdCalls::RequestBanner1() {
    requestBanner(bannerView1, bannerUnitId1, _bannerPosition1, "Banner Ad 1 Req");
}

void AdCalls::RequestBanner2() {
    requestBanner(bannerView2, bannerUnitId2, _bannerPosition2, "Banner Ad 2 Req");
}

// Does not call arrangeAds as the small banners do: this one takes part only once OnAdLoaded has
// led to BigBannerAdLoaded, which sets the flag arrangeAds tests.
void AdCalls::RequestBigBanner() {
    sdk::AdNetworks* n = networks();
    engine().log().write("Big Banner Ad Req");
    if (n == nullptr) return;
    BigBannerView = sdk::BannerView::create(n->network<sdk::PrimaryNetwork>(), bigBannerUnitId,
                                            sdk::AdSize::MediumRectangle, AdPosition::BottomLeft);
    BigBannerView->OnAdLoaded += onMainThread(&AdCalls::BigBannerAdLoaded);
    logFailures(*BigBannerView);
    BigBannerView->LoadAd(request());
}

void AdCalls::BigBannerAdLoaded() {
    engine().log().write("Big Banner Ad Loaded");
    // Hidden directly, because arrangeAds leaves the big banner alone until isBigBannerLoaded is
    // set.
    if (BigBannerView) BigBannerView->Hide();
    isBigBannerLoaded = true;
    bigBannerWanted_ = false;  // one that loads late stays hidden until it is shown next
}

// Records the wish and lets arrangeAds decide. Before the banner has loaded nothing appears, and
// loading clears the wish, so a later call is needed to show it.
void AdCalls::showBigBanner() {
    bigBannerWanted_ = true;
    arrangeAds();
}

// Gives the place back to the first small banner there is, unless a full-screen ad is up.
void AdCalls::hideBigBanner() {
    bigBannerWanted_ = false;
    arrangeAds();
}

void AdCalls::RemoveBanner() {
    caught(engine(), "RemoveBanner", [this] {
        if (bannerView1) bannerView1->Destroy();
        if (bannerView2) bannerView2->Destroy();
    });
}

void AdCalls::HandleOnAdClosed1() {
    RequestInterstitial1();
}
void AdCalls::HandleOnAdClosed2() {
    RequestInterstitial2();
}
void AdCalls::HandleOnAdClosed3() {
    RequestInterstitial3();
}

void AdCalls::HandleUserEarnedReward() {
    // Empties earns_ before the call, so a second reward event pays nothing, and a callback that
    // asks for another ad can set earns_ without it being wiped afterwards.
    if (auto earned = std::exchange(earns_, nullptr)) earned();
}

void AdCalls::HandleRewardedAdClosed() {
    CreateAndLoadRewardedAd();
}

// A rewarded ad that failed to load waits for the next request that finds neither network
// ready, which makes a new one (its failure is logged with the others').
void AdCalls::RewardedAd_OnAdFailedToLoad() {}

// Shows the first loaded slot in the order 1, 2, 3. If interstitial1 is still loading and
// interstitial2 is ready, interstitial2 shows and its close handler refills that slot alone. The
// secondary network is tried only when none of the three is loaded.
void AdCalls::showInterstitial() {
    caught(engine(), "showInterstitial", [this] {
        if (!interstitial1 || !interstitial2 || !interstitial3) {
            engine().log().write(
                "showInterstitial: no interstitial slots yet (the primary network has not "
                "started)");
            return;
        }
        // These returns leave only the lambda; fullScreenAsked below still runs.
        if (interstitial1->IsLoaded()) return interstitial1->Show();
        if (interstitial2->IsLoaded()) return interstitial2->Show();
        if (interstitial3->IsLoaded()) return interstitial3->Show();
        sdk::AdNetworks* n = networks();
        if (n == nullptr) return;
        if (n->network<sdk::SecondaryNetwork>().isInitialized()) {
            n->network<sdk::SecondaryNetwork>().Show(myIntPlacementId, this);
        } else {
            engine().log().write("No Interstital was Loaded");
            loadSecondaryInterstitial();
        }
        // Reached only when no slot was loaded, so replacing all three discards no ready ad.
        RequestInterstitial1();
        RequestInterstitial2();
        RequestInterstitial3();
        engine().log().write(
            "Primary network had no interstitial loaded; requesting all three again");
    });
    fullScreenAsked(true);
}

// Both callbacks are kept in members because the reward comes later, through an event, and because
// RewardVideo and showSecondaryRewarded use them again.
void AdCalls::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (!rewardedAd) return;  // the primary network has not started yet
    sdk::AdNetworks* n = networks();
    if (n == nullptr) return;
    caught(engine(), "ShowRewardedAd", [this, n] {
        if (rewardedAd->IsLoaded()) {
            // Set before Show, so a reward reported during that call finds its callback.
            earns_ = successAction;
            rewardedAd->Show();
        } else if (n->network<sdk::SecondaryNetwork>().isInitialized()) {
            // Held apart from earns_ until OnShowStart reports that the video began, so a show
            // that never starts does not arm a reward.
            secondaryAsked_ = successAction;
            n->network<sdk::SecondaryNetwork>().Show(myRewPlacementId, this);
        } else {
            // Neither network was ready: the caller is told at once, and a new ad is loaded for
            // the next request.
            if (failAction) failAction();
            CreateAndLoadRewardedAd();
        }
    });
    fullScreenAsked(false);
}

void AdCalls::RewardVideo(const std::string&) {
    sdk::AdNetworks* n = networks();
    if (n == nullptr) return;
    if (!rewardedAd) {
        engine().log().write(
            "RewardVideo: no rewarded ad yet (the primary network has not started)");
        return;
    }
    caught(engine(), "RewardVideo", [this, n] {
        if (rewardedAd->IsLoaded()) {
            // Uses the callback kept from the last ShowRewardedAd, as this method is given none.
            earns_ = successAction;
            return rewardedAd->Show();
        }
        if (n->network<sdk::SecondaryNetwork>().isInitialized())
            n->network<sdk::SecondaryNetwork>().Show(myRewPlacementId, nullptr);
        else
            engine().log().write("No Rewarded Video Shown");
        CreateAndLoadRewardedAd();
    });
    fullScreenAsked(false);
}

// Goes straight to the secondary network. If that is not initialised nothing is shown, and
// fullScreenAsked, which looks at the screen itself, reports no interstitial on its account.
void AdCalls::showSecondaryInterstitial() {
    sdk::AdNetworks* n = networks();
    if (n == nullptr) return;
    caught(engine(), "showSecondaryInterstitial", [this, n] {
        if (!n->network<sdk::SecondaryNetwork>().isInitialized()) return;
        engine().log().write("Showing the secondary network's interstitial, game id " +
                             secondaryGameId);
        n->network<sdk::SecondaryNetwork>().Show(myIntPlacementId, this);
    });
    fullScreenAsked(true);
}

// Repeats the last request with its kept callbacks through the usual order, so a loaded primary ad
// still goes first. The members are copied into by-value parameters before ShowRewardedAd moves
// them back, so nothing is lost.
void AdCalls::showSecondaryRewarded() {
    ShowRewardedAd(successAction, failAction);
}

// The audience goes with each load here, as the secondary network does not use request(). The
// outcome arrives in OnAdLoaded or OnFailedToLoad.
void AdCalls::loadSecondaryInterstitial() {
    if (sdk::AdNetworks* n = networks())
        n->network<sdk::SecondaryNetwork>().Load(myIntPlacementId, audience(), this);
}

void AdCalls::loadSecondaryRewarded() {
    if (sdk::AdNetworks* n = networks())
        n->network<sdk::SecondaryNetwork>().Load(myRewPlacementId, audience(), this);
}

// Loads both placements for the first time; after that OnShowComplete loads the next ad for the
// placement that was shown.
void AdCalls::OnInitializationComplete() {
    loadSecondaryInterstitial();
    loadSecondaryRewarded();
    engine().log().write("Secondary ads: initialised");
}

void AdCalls::OnInitializationFailed(sdk::InitializationError, const std::string& message) {
    engine().log().write("Secondary ads: initialisation failed: " + message);
}

void AdCalls::OnAdLoaded(const std::string& placementId) {
    engine().log().write("Secondary ads: loaded " + placementId);
}

void AdCalls::OnFailedToLoad(const std::string& placementId, sdk::LoadError,
                             const std::string& message) {
    engine().log().write("Secondary ads: " + placementId + " failed to load: " + message);
}

void AdCalls::OnShowStart(const std::string& placementId) {
    // Moving the callback empties secondaryAsked_, so one request arms at most one show. A
    // rewarded show that nobody armed sets earns_ to null, which drops a callback left over from
    // an earlier ad.
    if (placementId == myRewPlacementId) earns_ = std::exchange(secondaryAsked_, nullptr);
    engine().log().write("Secondary ads: showing " + placementId);
}

void AdCalls::OnShowClick(const std::string& placementId) {
    engine().log().write("Secondary ads: " + placementId + " clicked");
}

void AdCalls::OnShowFailure(const std::string& placementId, sdk::ShowError,
                            const std::string& message) {
    engine().log().write("Secondary ads: " + placementId + " failed to show: " + message);
}

void AdCalls::OnShowComplete(const std::string& placementId, sdk::ShowCompletion state) {
    if (placementId == myIntPlacementId) {
        loadSecondaryInterstitial();
        engine().log().write("Secondary ads: interstitial done, loading the next one");
    } else if (placementId == myRewPlacementId) {
        // Taken out whatever the outcome: a video that ends in any state but Completed loses its
        // callback here instead of leaving it for the next one.
        auto earned = std::exchange(earns_, nullptr);
        if (state == sdk::ShowCompletion::Completed && earned) earned();
        loadSecondaryRewarded();
        engine().log().write("Secondary ads: rewarded video done, loading the next one");
    }
    // Written for every placement, including one that matches neither id.
    engine().log().write("Secondary ads: show of " + placementId + " complete");
}

// Holds only methods without arguments; ShowRewardedAd and RewardVideo take some and are called
// directly. The table is a function-local static, built on the first call and shared by all
// instances.
const engine::MethodTable& AdCalls::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(AdCalls, initializeSDK),
        SK_METHOD(AdCalls, showInterstitial),
        SK_METHOD(AdCalls, showBigBanner),
        SK_METHOD(AdCalls, hideBigBanner),
        SK_METHOD(AdCalls, RemoveBanner),
        SK_METHOD(AdCalls, showSecondaryInterstitial),
        SK_METHOD(AdCalls, showSecondaryRewarded),
        SK_METHOD(AdCalls, loadSecondaryInterstitial),
        SK_METHOD(AdCalls, loadSecondaryRewarded),
        SK_METHOD(AdCalls, initComplete),
        SK_METHOD(AdCalls, RequestInterstitial1),
        SK_METHOD(AdCalls, RequestInterstitial2),
        SK_METHOD(AdCalls, RequestInterstitial3),
        SK_METHOD(AdCalls, CreateAndLoadRewardedAd),
        SK_METHOD(AdCalls, RequestBanner1),
        SK_METHOD(AdCalls, RequestBanner2),
        SK_METHOD(AdCalls, RequestBigBanner),
        SK_METHOD(AdCalls, HandleOnAdClosed1),
        SK_METHOD(AdCalls, HandleOnAdClosed2),
        SK_METHOD(AdCalls, HandleOnAdClosed3),
        SK_METHOD(AdCalls, HandleUserEarnedReward),
        SK_METHOD(AdCalls, HandleRewardedAdClosed),
        SK_METHOD(AdCalls, RewardedAd_OnAdFailedToLoad),
        SK_METHOD(AdCalls, BigBannerAdLoaded),
    };
    return table;
}

// The enum members go through sizeField and positionField, which check the value and give an error
// text for a bad one; the rest use the engine's plain field reader.
const engine::FieldTable& AdCalls::fields() const {
    using engine::field;
    static const engine::FieldTable table{
        field("secondaryGameId", &AdCalls::secondaryGameId),
        field("myRewPlacementId", &AdCalls::myRewPlacementId),
        field("myIntPlacementId", &AdCalls::myIntPlacementId),
        field("interstitialUnitId1", &AdCalls::interstitialUnitId1),
        field("interstitialUnitId2", &AdCalls::interstitialUnitId2),
        field("interstitialUnitId3", &AdCalls::interstitialUnitId3),
        field("bannerUnitId1", &AdCalls::bannerUnitId1),
        field("bannerUnitId2", &AdCalls::bannerUnitId2),
        field("bigBannerUnitId", &AdCalls::bigBannerUnitId),
        field("rewardedUnitId", &AdCalls::rewardedUnitId),
        sizeField(),
        positionField("_bannerPosition1", &AdCalls::_bannerPosition1),
        positionField("_bannerPosition2", &AdCalls::_bannerPosition2),
        field("TestAds", &AdCalls::TestAds),
        field("TwoBanners", &AdCalls::TwoBanners),
    };
    return table;
}

}  // namespace game
