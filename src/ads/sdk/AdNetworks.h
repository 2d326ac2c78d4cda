#pragma once
// The home of the two stand-in ad networks and their ad screen: a behaviour on a persistent
// object of its own, so they live as long as the engine, keep their promised work on the
// engine's game time (paused with the game under a full-screen ad), and are found by the ad
// controller through the engine it runs in.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/sdk/AdAudience.h"
#include "ads/sdk/AdConfig.h"
#include "ads/sdk/AdScreen.h"
#include "ads/sdk/PrimaryNetwork.h"
#include "ads/sdk/SecondaryNetwork.h"
#include "ads/sdk/Timeline.h"
#include "engine/Behaviour.h"

namespace game::sdk {

class AdNetworks : public engine::Behaviour {
    SK_BEHAVIOUR(AdNetworks)
public:
    static constexpr const char* kObjectName = "AdNetworks";

    /// Called at set-up: puts the networks on their persistent object (once per engine).
    static AdNetworks& install(engine::Engine& engine, AdConfig config);
    /// The engine's networks, or nullptr when none were installed.
    static AdNetworks* of(engine::Engine& engine);

    const AdConfig& config() const { return config_; }
    PrimaryNetwork& primary() { return *primary_; }
    SecondaryNetwork& secondary() { return *secondary_; }
    AdScreen& screen() { return *screen_; }
    /// Whether the device can reach the networks now.
    bool online() const;
    /// Network-side work `seconds` of game time from now (0: on the next update).
    void after(double seconds, std::function<void()> work);

    /// Full-screen ads shown and rewards earned in this process, both networks together.
    struct Counts {
        int interstitialsShown = 0;
        int rewardedShown = 0;
        int rewardsEarned = 0;
    } counts;

    /// One ad request as a network received it.
    struct Request {
        std::string network;  ///< "primary" or "secondary"
        std::string kind;     ///< "interstitial", "rewarded", "banner" or "bigBanner"
        std::string unit;     ///< unit or placement id
        AdAudience audience;
        bool refused = false;
    };
    /// Called by a network for every request: records it, and refuses (with a log line) one
    /// that does not say who the ad is for. True when the network may serve it.
    bool admit(std::string_view network, std::string_view kind, const std::string& unit,
               const AdAudience& audience);
    const std::vector<Request>& requests() const { return requests_; }

    void onUpdate() override;
    void onDestroy() override;

    /// The "ads" section of the state dump.
    nlohmann::ordered_json describe();

private:
    AdConfig config_;
    Timeline timeline_;
    std::vector<Request> requests_;
    std::unique_ptr<AdScreen> screen_;
    std::shared_ptr<PrimaryNetwork> primary_;
    std::unique_ptr<SecondaryNetwork> secondary_;
};

/// Adds "ads" to a state dump (an empty section when no networks are installed).
void dumpAds(engine::Engine& engine, nlohmann::ordered_json& dump);

}  // namespace game::sdk
