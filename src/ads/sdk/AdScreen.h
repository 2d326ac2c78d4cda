#pragma once
// Where the stand-in networks show their ads: as UI objects under the persistent AdNetworks
// object, which the game's renderer draws above every scene and a replay can press by name.
// Every ad carries a large "Ad" mark ("Test ad" for the networks' sample ids) and content of
// our own, and looks like an ad rather than the game: grey cards, a grey placeholder picture,
// dark grey type. Nothing in an ad opens anything.
//
// A full-screen ad (an interstitial or a rewarded video) is an engine overlay: it covers the
// game and pauses it until the child presses its close button "AdClose" (or the back key). A
// rewarded video counts down on its screen and earns its reward when the count reaches zero;
// closed earlier, it was skipped.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ads/sdk/PrimaryAds.h"
#include "engine/ObjectRef.h"
#include "engine/Overlay.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game::sdk {

struct FullScreenAd {
    bool rewarded = false;
    std::string network;  ///< "primary" or "secondary", for the dump
    std::string unit;     ///< unit or placement id
    bool test = false;    ///< marked "Test ad"
    double rewardSeconds = 0.0;
    std::function<void()> onReward;                ///< the countdown has run out
    std::function<void(bool completed)> onClosed;  ///< completed: not skipped
    std::function<void()> onClick;                 ///< a press on the ad itself
};

class AdScreen final : public engine::Overlay {
public:
    static constexpr const char* kClose = "AdClose";
    static constexpr const char* kOverlay = "AdOverlay";
    static constexpr const char* kCountdown = "AdCountdown";

    /// Builds its containers under `root` (the persistent AdNetworks object).
    AdScreen(engine::Engine& engine, engine::Object& root);
    ~AdScreen() override;
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    /// Covers the game with the ad from the next frame on; false when one is already shown.
    bool showFullScreen(FullScreenAd ad);
    bool fullScreenShown() const { return shown_; }

    /// Puts a banner or medium rectangle on the screen; returns its object.
    engine::ObjectRef addBanner(AdSize size, AdPosition position, bool test);
    void setBannerVisible(const engine::ObjectRef& banner, bool visible);
    void removeBanner(const engine::ObjectRef& banner);

    void overlayPress(engine::Vec2 world) override;
    void overlayFrame(engine::Ticks dt) override;

    /// What is on the screen, for the state dump.
    nlohmann::ordered_json describe() const;
    /// The engine is going away: the overlay goes without any callback.
    void shutDown();

private:
    void close();
    /// Moves the ad on to `elapsed_`: the countdown and its reward, in whole ticks.
    void advance();

    engine::Engine* engine_;
    engine::ObjectRef banners_;
    engine::ObjectRef fullScreen_;
    engine::ObjectRef overlay_, countdown_, close_;
    int bannerCount_ = 0;
    int bigBannerCount_ = 0;
    int contentIndex_ = 0;
    bool shown_ = false;
    FullScreenAd ad_;
    engine::Ticks elapsed_ = 0;  // how long the full-screen ad has shown
    bool rewardGiven_ = false;
};

}  // namespace game::sdk
