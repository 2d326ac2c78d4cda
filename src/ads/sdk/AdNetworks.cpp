/*
 * Sets up the two ad networks and their screen on one persistent object and serves them as their
 * clock, request gate and state dump. Work handed to after() waits on the timeline until
 * onUpdate() reaches its tick. admit() records requests in requests_, which describe() later lists
 * beside the counters, the screen and the networks' own reports.
 */
#include "ads/sdk/AdNetworks.h"

#include "engine/Engine.h"

namespace game::sdk {

AdNetworks& AdNetworks::install(engine::Engine& engine, AdConfig config) {
    // A second install keeps the running networks and ignores the config passed with it.
    if (AdNetworks* existing = of(engine)) return *existing;
    engine::Object& holder = engine.world().create(kObjectName);
    engine.world().keepAcrossLoads(holder);
    auto& networks = holder.addBehaviour<AdNetworks>();
    // The config and the screen are in place before the networks are built, since both
    // constructors receive this object.
    networks.config_ = std::move(config);
    networks.screen_ = std::make_unique<AdScreen>(engine, holder);
    networks.primary_ = std::make_shared<PrimaryNetwork>(networks);
    networks.secondary_ = std::make_unique<SecondaryNetwork>(networks);
    return networks;
}

AdNetworks* AdNetworks::of(engine::Engine& engine) {
    return engine.findBehaviour<AdNetworks>(kObjectName);
}

bool AdNetworks::online() const {
    return engine().app().internetReachable();
}

void AdNetworks::after(double seconds, std::function<void()> work) {
    timeline_.at(engine().time().ticks() + engine::toTicks(seconds), std::move(work));
}

void AdNetworks::onUpdate() {
    timeline_.run(engine().time().ticks());
}

void AdNetworks::onDestroy() {
    // The engine is going: promised work is dropped and ads still held elsewhere go quiet.
    timeline_.clear();
    if (screen_) screen_->shutDown();
    // describe() allows for this pointer being empty and then reports the primary as null.
    primary_.reset();
}

bool AdNetworks::admit(std::string_view network, std::string_view kind, const std::string& unit,
                       const AdAudience& audience) {
    const bool refused = !audience.complete();
    // Recorded before the verdict is acted on, so the dump shows refused requests too.
    requests_.push_back({std::string(network), std::string(kind), unit, audience, refused});
    if (refused)
        engine().log().write(
            std::string(network == "primary" ? "Primary" : "Secondary") +
            " ads: refused a request for " + unit +
            ": it does not say who the ad is for (childDirected, underAgeOfConsent, "
            "maxAdContentRating, personalised)");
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
    // rfind with start 0 matches just at the beginning of the name: "AdBigBanner2" counts,
    // "AdBanner2" and "AdOverlay" do not.
    for (const auto& name : screen["onScreen"])
        bigBannerVisible = bigBannerVisible || name.get<std::string>().rfind("AdBigBanner", 0) == 0;
    d["bigBannerVisible"] = bigBannerVisible;
    d["onScreen"] = screen["onScreen"];
    d["fullScreen"] = screen["fullScreen"];
    d["primary"] = primary_ ? primary_->describe() : nlohmann::ordered_json(nullptr);
    d["secondary"] = secondary_->describe();
    nlohmann::ordered_json requests = nlohmann::ordered_json::array();
    for (const Request& r : requests_) {
        nlohmann::ordered_json j = {{"network", r.network}, {"kind", r.kind}, {"unit", r.unit}};
        // Merges the four audience fields into the same object, between unit and refused.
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
