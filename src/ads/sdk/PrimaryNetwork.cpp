/*
 * Plays out a simulated ad network: start-up, loads and banner placement are answered later
 * through the host's timer, with delays and outcomes taken from the run's config. An ad is tracked
 * for the dump, asks for a load, and is told loaded or failed once the delay has passed; a
 * full-screen show is passed to the host's screen, whose callbacks come back as the ad's own
 * events. The network holds its ads weakly, so an ad released by its owner drops out of pending
 * work without an answer.
 */
#include "ads/sdk/PrimaryNetwork.h"

#include <nlohmann/json.hpp>

#include "ads/sdk/AdNetworks.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace game::sdk {

namespace {
// Used is reported as "shown". Destroyed leaves the switch, so the function still returns a value
// after it.
std::string_view stateName(PrimaryAd::State s) {
    switch (s) {
        case PrimaryAd::State::Idle:
            return "idle";
        case PrimaryAd::State::Loading:
            return "loading";
        case PrimaryAd::State::Loaded:
            return "loaded";
        case PrimaryAd::State::Failed:
            return "failed";
        case PrimaryAd::State::Showing:
            return "showing";
        case PrimaryAd::State::Used:
            return "shown";
        case PrimaryAd::State::Destroyed:
            break;
    }
    return "destroyed";
}
}  // namespace

// A call made while starting, or once started, returns at once and its callback is not kept. In
// the "off" mode starting_ stays false, so a later call gets past that test and logs again.
void PrimaryNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    if (starting_ || initialised_) return;
    const NetworkSettings& s = host_->config().primary;
    log("Primary ads: starting");
    if (!s.answers) return;  // the "off" mode: the network never comes up
    starting_ = true;
    host_->after(s.initSeconds, [weak = weak_from_this(), onComplete = std::move(onComplete)] {
        auto self = weak.lock();
        if (self == nullptr) return;
        // Both flags change before the callback runs, so a handler that checks initialised() or
        // loads an ad finds the network up.
        self->starting_ = false;
        self->initialised_ = true;
        self->log("Primary ads: started");
        if (onComplete) onComplete(InitializationStatus{});
    });
}

void PrimaryNetwork::executeInUpdate(std::function<void()> task) {
    host_->engine().mainThread().post(std::move(task));
}

void PrimaryNetwork::log(const std::string& line) {
    host_->engine().log().write(line);
}

void PrimaryNetwork::track(const std::shared_ptr<PrimaryAd>& ad) {
    // Pruning here keeps the list from growing with ads that have already been released.
    std::erase_if(ads_, [](const std::weak_ptr<PrimaryAd>& w) { return w.expired(); });
    ads_.push_back(ad);
}

// Admission, fill and whether the network has started are fixed when the load is asked for; the
// connection is read when the answer is due. With loadSeconds 1.0, a load asked at 0.0 fails as
// not started even if the network comes up at 0.5.
void PrimaryNetwork::startLoad(const std::shared_ptr<PrimaryAd>& ad, const AdAudience& audience) {
    const NetworkSettings& s = host_->config().primary;
    const bool admitted = host_->admit(name(), ad->kind(), ad->unitId(), audience);
    host_->after(s.loadSeconds, [this, weak = std::weak_ptr<PrimaryAd>(ad), fills = s.fills,
                                 started = initialised_, admitted] {
        auto a = weak.lock();
        if (a == nullptr || a->state() != PrimaryAd::State::Loading) return;  // dropped or gone
        // The order decides which reason is reported: a refused request made offline says
        // "refused", not "no connection".
        if (!admitted) return a->failed({"refused: the request does not say who the ad is for"});
        if (!started) return a->failed({"the network has not started"});
        if (!host_->online()) return a->failed({"no connection"});
        if (!fills) return a->failed({"no fill"});
        a->loaded();
    });
}

// The flag must match the ad's real type, because the callbacks downcast without a check. Returns
// false, with nothing counted, when the screen does not take the ad.
bool PrimaryNetwork::showFullScreen(const std::shared_ptr<PrimaryAd>& ad, bool rewarded) {
    std::weak_ptr<PrimaryAd> weak = ad;
    FullScreenAd show{
        .rewarded = rewarded,
        .network = "primary",
        .unit = ad->unitId(),
        .test = ad->unitId() == (rewarded ? kSampleRewarded : kSampleInterstitial),
        .rewardSeconds = host_->config().rewardedSeconds,
        .onReward =
            [this, weak] {
                auto a = std::static_pointer_cast<RewardedAd>(weak.lock());
                if (a == nullptr) return;
                ++host_->counts.rewardsEarned;
                a->OnUserEarnedReward.raise(Reward{});
            },
        .onClosed =
            [weak, rewarded](bool) {
                auto a = weak.lock();
                if (a == nullptr) return;
                // The state changes before the event, so a close handler already sees the ad as
                // used up.
                a->state_ = PrimaryAd::State::Used;
                if (rewarded)
                    std::static_pointer_cast<RewardedAd>(a)->OnAdClosed.raise();
                else
                    std::static_pointer_cast<InterstitialAd>(a)->OnAdClosed.raise();
            },
        .onClick = {},
    };
    if (!host_->screen().showFullScreen(std::move(show))) {
        log("Primary ads: another ad is on the screen");
        return false;
    }
    ++(rewarded ? host_->counts.rewardedShown : host_->counts.interstitialsShown);
    return true;
}

void PrimaryNetwork::attachBanner(const std::shared_ptr<BannerView>& view) {
    // The view takes its place on the next update, after whatever the load's handlers asked.
    host_->after(0.0, [weak = std::weak_ptr<BannerView>(view)] {
        if (auto v = weak.lock()) v->attach();
    });
}

nlohmann::ordered_json PrimaryNetwork::describe() {
    nlohmann::ordered_json ads = nlohmann::ordered_json::array();
    // Expired entries go first, which is why the loop can use the locked pointer without a null
    // test.
    std::erase_if(ads_, [](const std::weak_ptr<PrimaryAd>& w) { return w.expired(); });
    for (const auto& w : ads_) {
        auto a = w.lock();
        nlohmann::ordered_json j = {
            {"kind", a->kind()}, {"unit", a->unitId()}, {"state", stateName(a->state())}};
        if (auto* b = dynamic_cast<BannerView*>(a.get())) {
            j["position"] = positionName(b->position());
            j["visible"] = b->visible();
        }
        ads.push_back(std::move(j));
    }
    return {{"initialised", initialised_}, {"ads", std::move(ads)}};
}

}  // namespace game::sdk
