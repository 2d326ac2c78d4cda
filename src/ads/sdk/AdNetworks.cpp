/*
 * Builds the ad screen and both networks for one engine, runs their delayed work on its scheduler,
 * and decides whether a request may be served. Scheduled work is tagged with this host, which lets
 * the destructor cancel all of it at once. Each request that passes through admit is kept, and
 * describe lists them in order of arrival beside the counters, the screen and the networks' own
 * state.
 */
#include "ads/sdk/AdNetworks.h"

#include <cctype>

#include "ads/sdk/PrimaryNetwork.h"
#include "ads/sdk/SecondaryNetwork.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/ServiceObject.h"

namespace game::sdk {

AdNetworks& AdNetworks::install(engine::Engine& engine, AdConfig config) {
    return engine.services().install<AdNetworks>(engine, std::move(config));
}

AdNetworks* AdNetworks::of(engine::Engine& engine) {
    return engine.services().find<AdNetworks>();
}

AdNetworks::AdNetworks(engine::Engine& engine, AdConfig config)
    : engine_(&engine), config_(std::move(config)) {
    // The order matters: the screen builds its containers under the holder object, and the
    // networks are handed a host whose screen already exists.
    engine::Object& holder = engine::makeServiceObject(engine.world(), kObjectName);
    screen_ = std::make_unique<AdScreen>(engine, holder);
    networks_.push_back(std::make_shared<PrimaryNetwork>(*this));
    networks_.push_back(std::make_shared<SecondaryNetwork>(*this));
}

AdNetworks::~AdNetworks() {
    // Cancels by the owner tag that after() passes, so no waiting task runs against a destroyed
    // host. Shutting the screen down then drops a shown ad along with its callbacks.
    engine_->scheduler().cancelTasks(this);
    screen_->shutDown();
}

bool AdNetworks::online() const {
    return engine_->app().internetReachable();
}

void AdNetworks::after(double seconds, std::function<void()> work) {
    // The scheduler takes an absolute tick, so the delay is added to the current one.
    engine_->scheduler().at(engine_->time().ticks() + engine::toTicks(seconds), std::move(work),
                            this);
}

bool AdNetworks::admit(std::string_view network, std::string_view kind, const std::string& unit,
                       const AdAudience& audience) {
    const bool refused = !audience.complete();
    // Recorded before the verdict is acted on, so refused requests appear in the dump too.
    requests_.push_back({std::string(network), std::string(kind), unit, audience, refused});
    if (refused) {
        std::string who(network);
        // Capitalises the log's copy only, so "primary" starts the line as "Primary ads: refused".
        // The empty check protects who[0].
        if (!who.empty())
            who[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(who[0])));
        engine_->log().write(who + " ads: refused a request for " + unit +
                             ": it does not say who the ad is for (childDirected, "
                             "underAgeOfConsent, maxAdContentRating, personalised)");
    }
    return !refused;
}

nlohmann::ordered_json AdNetworks::describe() {
    nlohmann::ordered_json d = {
        {"mode", config_.mode},
        {"interstitialsShown", counts.interstitialsShown},
        {"rewardedShown", counts.rewardedShown},
        {"rewardsEarned", counts.rewardsEarned},
    };
    bool bigBannerVisible = false;
    const nlohmann::ordered_json screen = screen_->describe();
    // A match at position 0 means the name starts with the prefix: "AdBigBanner2" counts,
    // "AdBanner1" does not. The prefix has to stay the one AdScreen::addBanner uses.
    for (const auto& name : screen["onScreen"])
        bigBannerVisible = bigBannerVisible || name.get<std::string>().rfind("AdBigBanner", 0) == 0;
    d["bigBannerVisible"] = bigBannerVisible;
    d["onScreen"] = screen["onScreen"];
    d["fullScreen"] = screen["fullScreen"];
    for (const auto& n : networks_) d[std::string(n->name())] = n->describe();
    nlohmann::ordered_json requests = nlohmann::ordered_json::array();
    for (const Request& r : requests_) {
        nlohmann::ordered_json j = {{"network", r.network}, {"kind", r.kind}, {"unit", r.unit}};
        // Merges the audience's four fields into the request's own object, so an entry stays flat.
        j.update(r.audience.describe());
        j["refused"] = r.refused;
        requests.push_back(std::move(j));
    }
    d["requests"] = std::move(requests);
    return d;
}

void dumpAds(engine::Engine& engine, nlohmann::ordered_json& dump) {
    AdNetworks* networks = AdNetworks::of(engine);
    dump["ads"] = networks != nullptr ? networks->describe() : nlohmann::ordered_json::object();
}

}  // namespace game::sdk
