#pragma once
// Our stand-in for the primary ad network: it starts asynchronously and answers its start and
// its ads' notifications from its own side; `executeInUpdate` brings work onto the main thread
// during the next frame update. Latency, fill and failures follow the AdConfig of the run.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/sdk/AdNetwork.h"
#include "ads/sdk/PrimaryAds.h"

namespace game::sdk {

class AdNetworks;

/// What the start reports.
struct InitializationStatus {
    bool ready = true;
};

class PrimaryNetwork final : public AdNetwork, public std::enable_shared_from_this<PrimaryNetwork> {
public:
    // The network's published sample unit ids: they always serve test ads.
    static constexpr const char* kSampleInterstitial = "sample-primary/interstitial";
    static constexpr const char* kSampleBanner = "sample-primary/banner";
    static constexpr const char* kSampleRewarded = "sample-primary/rewarded";

    explicit PrimaryNetwork(AdNetworks& host) : host_(&host) {}

    /// Starts the network; `onComplete` comes once it has started (never, in the "off" mode).
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool initialised() const { return initialised_; }
    std::string_view name() const override { return "primary"; }
    bool isInitialized() const override { return initialised_; }
    /// Its ads answer through their own events, which hold no listener of the game.
    void forget(const void*) override {}
    /// Runs `task` on the main thread during the next frame update.
    void executeInUpdate(std::function<void()> task);

    /// What the network holds, for the state dump.
    nlohmann::ordered_json describe() override;

    // Called by the ads.
    void startLoad(const std::shared_ptr<PrimaryAd>& ad, const AdAudience& audience);
    bool showFullScreen(const std::shared_ptr<PrimaryAd>& ad, bool rewarded);
    void attachBanner(const std::shared_ptr<BannerView>& view);
    void track(const std::shared_ptr<PrimaryAd>& ad);
    void log(const std::string& line);
    AdNetworks& host() { return *host_; }

private:
    AdNetworks* host_;
    bool starting_ = false;
    bool initialised_ = false;
    std::vector<std::weak_ptr<PrimaryAd>> ads_;  // in creation order, for the dump
};

}  // namespace game::sdk
