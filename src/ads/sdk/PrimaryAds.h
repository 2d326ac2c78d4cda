#pragma once
// The ads of the stand-in primary network, addressed by unit id: interstitials, rewarded ads and
// banner views (the banner and smart-banner strips, and the medium rectangle that the game calls
// its big banner). Each is loaded with a plain request after the network has started, reports
// how the load went, and shows itself on the ad screen.
//
// Notifications come from the network's side, outside the game's frame steps (as a real
// network's come from its own threads): whoever touches game state in a handler hands the work
// to PrimaryNetwork::executeInUpdate first.

#include <memory>
#include <string>
#include <string_view>

#include "ads/sdk/AdAudience.h"
#include "ads/sdk/Event.h"
#include "engine/ObjectRef.h"

namespace game::sdk {

class PrimaryNetwork;

/// An ad request: no targeting and no extras, only who the ad is for (a request that does not
/// say it is refused).
struct AdRequest {
    AdAudience audience;
};
struct LoadAdError {
    std::string message;
};
struct Reward {
    std::string type = "reward";
    double amount = 1.0;
};

enum class AdSize { Banner, SmartBanner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view positionName(AdPosition position);

class PrimaryAd : public std::enable_shared_from_this<PrimaryAd> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };
    virtual ~PrimaryAd() = default;
    PrimaryAd(const PrimaryAd&) = delete;
    PrimaryAd& operator=(const PrimaryAd&) = delete;

    const std::string& unitId() const { return unit_; }
    State state() const { return state_; }
    /// "interstitial", "rewarded", "banner" or "bigBanner", for the state dump.
    virtual std::string_view kind() const = 0;

    Event<> OnAdLoaded;
    Event<LoadAdError> OnAdFailedToLoad;

    /// Starts loading; the answer comes after the network's latency (a refusal too).
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_ == State::Loaded; }

protected:
    PrimaryAd(std::weak_ptr<PrimaryNetwork> network, std::string unitId);
    friend class PrimaryNetwork;
    /// Called by the network when the load has succeeded.
    virtual void loaded();
    void failed(const LoadAdError& error);
    /// Covers the game with this ad if it has loaded; otherwise logs that it is not ready.
    void showFullScreen(bool rewarded);

    std::weak_ptr<PrimaryNetwork> network_;
    std::string unit_;
    State state_ = State::Idle;
};

/// A full-screen ad the user closes.
class InterstitialAd final : public PrimaryAd {
public:
    static std::shared_ptr<InterstitialAd> create(PrimaryNetwork& network, std::string unitId);
    std::string_view kind() const override { return "interstitial"; }

    Event<> OnAdClosed;
    /// Shows it over the game if it has loaded; otherwise logs that it is not ready.
    void Show();

private:
    using PrimaryAd::PrimaryAd;
};

/// A full-screen video that earns its reward when it has played to its end.
class RewardedAd final : public PrimaryAd {
public:
    static std::shared_ptr<RewardedAd> create(PrimaryNetwork& network, std::string unitId);
    std::string_view kind() const override { return "rewarded"; }

    Event<Reward> OnUserEarnedReward;
    Event<> OnAdClosed;
    void Show();

private:
    using PrimaryAd::PrimaryAd;
};

/// A strip or rectangle at a fixed place of the screen; it shows itself once loaded unless it
/// has been hidden.
class BannerView final : public PrimaryAd {
public:
    static std::shared_ptr<BannerView> create(PrimaryNetwork& network, std::string unitId,
                                              AdSize size, AdPosition position);
    ~BannerView() override;
    std::string_view kind() const override {
        return size_ == AdSize::MediumRectangle ? "bigBanner" : "banner";
    }

    void Show();
    void Hide();
    /// Takes it off the screen for good.
    void Destroy();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool hidden() const { return hidden_; }
    /// True while its strip is on the screen.
    bool visible() const;

private:
    BannerView(std::weak_ptr<PrimaryNetwork> network, std::string unitId, AdSize size,
               AdPosition position);
    friend class PrimaryNetwork;
    void loaded() override;
    void attach();
    void showView(bool shown);

    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    engine::ObjectRef view_;
};

}  // namespace game::sdk
