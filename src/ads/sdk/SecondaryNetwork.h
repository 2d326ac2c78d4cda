#pragma once
// Our stand-in for the secondary ad network: it takes consent metadata before it starts, starts
// with a game id and a test-mode flag, loads and shows placements by id, and tells its
// listeners how each step went, always on the main thread during a frame update.

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/sdk/AdAudience.h"
#include "ads/sdk/AdNetwork.h"
#include "ads/sdk/SecondaryListeners.h"

namespace game::sdk {

class AdNetworks;

/// A record of metadata the network reads at start-up, e.g. category "gdpr" with "consent".
struct MetaData {
    explicit MetaData(std::string category) : category(std::move(category)) {}
    void Set(const std::string& key, bool value) { entries[key] = value; }
    std::string category;
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
};

class SecondaryNetwork final : public AdNetwork {
public:
    explicit SecondaryNetwork(AdNetworks& host) : host_(&host) {}

    /// Metadata for the start; set before Initialize (later records count from the next start).
    void SetMetaData(const MetaData& metaData);
    void Initialize(const std::string& gameId, bool testMode, InitializationListener* listener);
    std::string_view name() const override { return "secondary"; }
    bool isInitialized() const override { return initialised_; }
    /// Loads a placement for `audience`; a request that does not say who it is for is refused.
    void Load(const std::string& placementId, const AdAudience& audience, LoadListener* listener);
    /// Shows a loaded placement over the game; `listener` may be null.
    void Show(const std::string& placementId, ShowListener* listener);

    /// A listener that goes away hears nothing more.
    void forget(const void* listener) override { gone_.insert(listener); }

    nlohmann::ordered_json describe() override;

private:
    enum class Placement { Loading, Loaded, Failed, Showing, Shown };
    bool heard(const void* listener) const { return listener != nullptr && !gone_.count(listener); }
    void log(const std::string& line);

    AdNetworks* host_;
    nlohmann::ordered_json metaData_ = nlohmann::ordered_json::object();
    std::string gameId_;
    bool testMode_ = false;
    bool starting_ = false;
    bool initialised_ = false;
    std::map<std::string, Placement> placements_;
    std::set<const void*> gone_;
};

}  // namespace game::sdk
