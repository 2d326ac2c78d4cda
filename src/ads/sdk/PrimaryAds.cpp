/*
 * Takes each ad of the primary network from creation through loading and showing to its end.
 * LoadAd hands the ad to the network, which later answers through loaded or failed; both set the
 * state and then raise the matching event. Show goes through showFullScreen for the two
 * full-screen kinds, while a banner is put on the screen by attach. Ads hold the network only
 * weakly, so once it is gone a call to load or show does nothing.
 */
#include "ads/sdk/PrimaryAds.h"

#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/PrimaryNetwork.h"
#include "engine/Object.h"

namespace game::sdk {

std::string_view positionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top-left";
        case AdPosition::TopRight:
            return "top-right";
        case AdPosition::BottomLeft:
            return "bottom-left";
        case AdPosition::BottomRight:
            return "bottom-right";
        case AdPosition::Center:
            break;
    }
    // Center leaves the switch and ends here, as would a value outside the enum.
    return "centre";
}

PrimaryAd::PrimaryAd(std::weak_ptr<PrimaryNetwork> network, std::string unitId)
    : network_(std::move(network)), unit_(std::move(unitId)) {}

void PrimaryAd::LoadAd(const AdRequest& request) {
    auto net = network_.lock();
    // Destroyed is final: a later LoadAd is ignored and no event answers it.
    if (net == nullptr || state_ == State::Destroyed) return;
    state_ = State::Loading;
    net->startLoad(shared_from_this(), request.audience);
}

void PrimaryAd::loaded() {
    // The state changes before the event, so a handler that asks IsLoaded or calls Show at once
    // finds the ad ready.
    state_ = State::Loaded;
    OnAdLoaded.raise();
}

void PrimaryAd::failed(const LoadAdError& error) {
    state_ = State::Failed;
    OnAdFailedToLoad.raise(error);
}

std::shared_ptr<InterstitialAd> InterstitialAd::create(PrimaryNetwork& network,
                                                       std::string unitId) {
    // The constructor is private, so make_shared cannot reach it and new is used inside the class.
    std::shared_ptr<InterstitialAd> ad(
        new InterstitialAd(network.weak_from_this(), std::move(unitId)));
    network.track(ad);
    return ad;
}

std::shared_ptr<RewardedAd> RewardedAd::create(PrimaryNetwork& network, std::string unitId) {
    std::shared_ptr<RewardedAd> ad(new RewardedAd(network.weak_from_this(), std::move(unitId)));
    network.track(ad);
    return ad;
}

void InterstitialAd::Show() {
    showFullScreen(false);
}
void RewardedAd::Show() {
    showFullScreen(true);
}

void PrimaryAd::showFullScreen(bool rewarded) {
    auto net = network_.lock();
    if (net == nullptr) return;
    if (!IsLoaded())
        return net->log("Primary ads: " + std::string(kind()) + " " + unit_ + " is not ready");
    // Showing is set only when the screen took the ad; after a refusal it stays Loaded and Show
    // can be tried again.
    if (net->showFullScreen(shared_from_this(), rewarded)) state_ = State::Showing;
}

BannerView::BannerView(std::weak_ptr<PrimaryNetwork> network, std::string unitId, AdSize size,
                       AdPosition position)
    : PrimaryAd(std::move(network), std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::create(PrimaryNetwork& network, std::string unitId,
                                               AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view(
        new BannerView(network.weak_from_this(), std::move(unitId), size, position));
    network.track(view);
    return view;
}

BannerView::~BannerView() {
    // A view nobody holds any more leaves the screen with it.
    if (auto net = network_.lock()) net->host().screen().removeBanner(view_);
}

// The load's handlers run first and the strip is asked for afterwards, so a Hide or Destroy made
// in a handler is known by the time attach runs.
void BannerView::loaded() {
    PrimaryAd::loaded();
    if (auto net = network_.lock())
        net->attachBanner(std::static_pointer_cast<BannerView>(shared_from_this()));
}

// Called by the network a frame after the load: the view takes its place on the screen.
void BannerView::attach() {
    auto net = network_.lock();
    // A second load of the same view leads here again; the strip it already has is kept instead of
    // adding another.
    if (net == nullptr || state_ == State::Destroyed || view_) return;
    view_ =
        net->host().screen().addBanner(size_, position_, unit_ == PrimaryNetwork::kSampleBanner);
    // A Hide that came before the strip existed left only its flag, which is applied now.
    showView(!hidden_);
}

void BannerView::showView(bool shown) {
    if (auto net = network_.lock()) net->host().screen().setBannerVisible(view_, shown);
}

void BannerView::Show() {
    hidden_ = false;
    showView(true);
}

void BannerView::Hide() {
    hidden_ = true;
    showView(false);
}

void BannerView::Destroy() {
    // This state also stops what is still on its way: a pending load answer no longer finds
    // Loading, and a pending attach returns early.
    state_ = State::Destroyed;
    if (auto net = network_.lock()) net->host().screen().removeBanner(view_);
    view_ = {};
}

bool BannerView::visible() const {
    const engine::Object* o = view_.get();
    return o != nullptr && o->activeSelf() && !o->destroyPending();
}

}  // namespace game::sdk
