#pragma once
// The size of the ad controller's two banners, as the menu scene's data chooses it.

namespace game {

enum class AdSizes {
    Banner = 0,       ///< the primary network's standard banner strip
    SmartBanner = 1,  ///< its full-width smart banner
};

}  // namespace game
