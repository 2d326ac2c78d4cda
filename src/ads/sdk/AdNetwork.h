#pragma once
// What every ad network does for its host, whatever calls it serves ads through: it says who it
// is (the dump's key and each request's network), whether it has started and what it holds, and
// it lets a listener go. A new network is one more class behind this, added to the host's list;
// the dump and the controller's teardown then take it in without a change.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game::sdk {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// "primary", "secondary": how the dump and the request list name it.
    virtual std::string_view name() const = 0;
    /// True once the network has started and can serve ads.
    virtual bool isInitialized() const = 0;
    /// What it holds, for the state dump.
    virtual nlohmann::ordered_json describe() = 0;
    /// A listener that goes away (the ad controller) hears nothing more from this network.
    virtual void forget(const void* listener) = 0;
};

}  // namespace game::sdk
