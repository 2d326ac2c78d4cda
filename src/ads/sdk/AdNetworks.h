#pragma once
// The host of the stand-in ad networks and their ad screen: a service of the engine (found by
// type), installed at set-up and ended after the world, so the networks live as long as the game
// and keep their promised work on the engine's scheduler, in game time (paused with the game
// under a full-screen ad). Its object among the persistent ones carries the ads' cards.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/sdk/AdAudience.h"
#include "ads/sdk/AdConfig.h"
#include "ads/sdk/AdNetwork.h"
#include "ads/sdk/AdScreen.h"

namespace engine {
class Engine;
class Services;
}  // namespace engine

namespace game::sdk {

class AdNetworks {
public:
    static constexpr const char* kObjectName = "AdNetworks";

    /// Called at set-up: installs the networks in the engine (once per engine).
    static AdNetworks& install(engine::Engine& engine, AdConfig config);
    /// The engine's networks, or nullptr when none were installed.
    static AdNetworks* of(engine::Engine& engine);

    /// The engine is ending: promised work is dropped and ads still held elsewhere go quiet.
    ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    engine::Engine& engine() const { return *engine_; }
    const AdConfig& config() const { return config_; }
    /// The network of type N. The ad controller asks for the two it drives by their type.
    template <class N>
    N& network() const {
        for (const auto& n : networks_)
            if (auto* found = dynamic_cast<N*>(n.get())) return *found;
        std::abort();  // both stand-ins are made with the host
    }
    const std::vector<std::shared_ptr<AdNetwork>>& networks() const { return networks_; }
    AdScreen& screen() { return *screen_; }
    /// Whether the device can reach the networks now.
    bool online() const;
    /// Network-side work `seconds` of game time from now (0: in this frame's scheduler step, if
    /// that is still to come, else the next).
    void after(double seconds, std::function<void()> work);

    /// Full-screen ads shown and rewards earned in this game, every network together.
    struct Counts {
        int interstitialsShown = 0;
        int rewardedShown = 0;
        int rewardsEarned = 0;
    } counts;

    /// One ad request as a network received it.
    struct Request {
        std::string network;  ///< the network's name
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

    /// The "ads" section of the state dump.
    nlohmann::ordered_json describe();

private:
    friend class engine::Services;
    AdNetworks(engine::Engine& engine, AdConfig config);

    engine::Engine* engine_;
    AdConfig config_;
    std::vector<Request> requests_;
    std::unique_ptr<AdScreen> screen_;
    std::vector<std::shared_ptr<AdNetwork>> networks_;  // in the order the dump lists them
};

/// Adds "ads" to a state dump (an empty section when no networks are installed).
void dumpAds(engine::Engine& engine, nlohmann::ordered_json& dump);

}  // namespace game::sdk
