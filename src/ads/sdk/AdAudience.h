#pragma once
// Who an ad request is for. Our game is made for small children, so the stand-in networks serve
// only a request that says all four things a children's app must say: that it is directed at a
// child, that the user is under the age of consent, the highest content rating allowed, and
// whether the ads may be personalised. A request that leaves one out is refused, so no new call
// site can slip an ordinary request through.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game::sdk {

struct AdAudience {
    std::optional<bool> childDirected;
    std::optional<bool> underAgeOfConsent;
    std::optional<std::string> maxAdContentRating;
    std::optional<bool> personalised;

    /// A child's audience: general-audience content, never personalised.
    static AdAudience child();

    /// True when all four are said.
    bool complete() const;
    /// The four fields for the state dump (null where one is missing).
    nlohmann::ordered_json describe() const;
};

}  // namespace game::sdk
