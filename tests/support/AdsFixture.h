#pragma once
// A test engine with the stand-in ad networks and analytics installed, and a menu scene holding
// the controller with test unit ids. Steps name the networks' own timings, so a test reads as
// the story of one start-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/AdCalls.h"
#include "ads/VornAdHandler.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/AnalyticsService.h"
#include "ads/sdk/PrimaryNetwork.h"
#include "ads/sdk/SecondaryNetwork.h"
#include "app/GameSetup.h"
#include "engine/Log.h"
#include "support/TestEngine.h"

namespace test {

/// The menu scene's ad controller as the tests configure it.
inline const char* kAdCallsObject = R"({"name": "AdCalls", "behaviours": [{"class": "AdCalls",
    "fields": {"secondaryGameId": "5550001", "interstitialUnitId1": "unit/int1",
               "interstitialUnitId2": "unit/int2", "interstitialUnitId3": "unit/int3",
               "bannerUnitId1": "unit/banner1", "bannerUnitId2": "unit/banner2",
               "bigBannerUnitId": "unit/big", "rewardedUnitId": "unit/rewarded",
               "_bannerPosition1": "top", "TestAds": false, "TwoBanners": false}}]})";

class AdsFixture : public ::testing::Test {
protected:
    TestEngine t;

    /// Installs the networks behaving as `mode` of the game's ads.json, and a menu (0) holding
    /// the ad controller plus `menuObjects`, a loading scene (3) and an empty scene (4). A set-up
    /// after the first relaunches the engine, so each case of a table starts from a new game.
    void setUpAds(const std::string& mode, const std::string& menuObjects = "") {
        if (setUp_) t.relaunch();
        setUp_ = true;
        t.loadSounds();
        app::registerBehaviours(t->registry());
        std::string objects = kAdCallsObject;
        if (!menuObjects.empty()) objects += ", " + menuObjects;
        ASSERT_EQ(t.useScenes({{0, "MainMenu", R"({"objects": [)" + objects + "]}"},
                               {3, "LoadingS", R"({"objects": []})"},
                               {4, "Level1", R"({"objects": []})"}}),
                  "");
        auto loaded = game::sdk::AdConfig::load(SK_SOURCE_DIR "/data/ads.json", mode);
        ASSERT_TRUE(loaded) << loaded.error();
        const game::sdk::AdConfig config = *loaded;
        config_ = config;
        game::sdk::AnalyticsService::install(*t);
        game::sdk::AdNetworks::install(*t, config);
        game::VornAdHandler::RunOnStart(*t);
    }
    /// Opens the menu, starts the networks as the menu does, and waits until everything the
    /// start-up asked for has answered.
    void startAndLoad() {
        openMenu();
        game::VornAdHandler::initializeSDK(*t, true);
        waitForLoads();
    }
    void openMenu() {
        ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
        t.frames(1);
    }
    /// Long enough for both starts, the start-up requests and their loads.
    void waitForLoads() {
        t.seconds(std::max(config_.primary.initSeconds, config_.secondary.initSeconds) +
                  std::max(config_.primary.loadSeconds, config_.secondary.loadSeconds) + 0.2);
    }

    game::AdCalls& ads() { return *game::AdCalls::instance(*t); }
    game::sdk::AdNetworks& networks() { return *game::sdk::AdNetworks::of(*t); }
    game::sdk::PrimaryNetwork& primary() { return networks().network<game::sdk::PrimaryNetwork>(); }
    game::sdk::SecondaryNetwork& secondary() {
        return networks().network<game::sdk::SecondaryNetwork>();
    }
    bool logged(const std::string& line) {
        const auto& log = t.get().log().lines();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    bool showing() { return networks().screen().fullScreenShown(); }
    /// Presses the full-screen ad's close button, and lets two frames pass.
    void closeAd() {
        engine::Object* close = t->find(game::sdk::AdScreen::kClose);
        ASSERT_NE(close, nullptr);
        const engine::Vec3 p = close->position();
        t.down(p.x, p.y);
        t.frames(1);
        t.up(p.x, p.y);
        t.frames(2);
    }

    game::sdk::AdConfig config_;

private:
    bool setUp_ = false;
};

}  // namespace test
