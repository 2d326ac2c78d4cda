// The ad controller over the stand-in networks: start-up, the interstitial fallback order, the
// rewarded video's outcomes, the big banner, and the facade's once-per-process start.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/GameCodeFailures.h"
#include "engine/Log.h"
#include "support/AdsFixture.h"

namespace {

using game::sdk::PrimaryAd;

// Counts how often each of the two reward callbacks runs, so a test can tell success, failure and
// no answer at all apart. The lambdas write to the fixture, which outlives the requests made in a
// test.
struct AdCalls : test::AdsFixture {
    int successes = 0;
    int failures = 0;
    void askForReward() {
        ads().ShowRewardedAd([this] { ++successes; }, [this] { ++failures; });
    }
};

TEST_F(AdCalls, BeforeThePrimaryNetworkHasStartedNothingIsShownOrRequested) {
    setUpAds("fill");
    openMenu();
    game::VornAdHandler::initializeSDK(*t, true);
    t.frames(2);
    ads().showInterstitial();
    EXPECT_TRUE(logged(
        "showInterstitial: no interstitial slots yet (the primary network has not started)"));
    // A request made this early is dropped without an answer: the sum below stays 0 only if
    // neither callback has run, even after another 0.2 s.
    askForReward();
    t.seconds(0.2);
    EXPECT_FALSE(showing());
    EXPECT_EQ(successes + failures, 0);
    EXPECT_EQ(ads().rewardedAd, nullptr);
}

// The networks and the analytics service are the engine's, found by their type: scene objects
// that happen to carry their names hide neither.
TEST_F(AdCalls, SceneObjectsNamedLikeTheServicesHideNothing) {
    // The extra JSON puts two plain objects with the services' names into the scene. A lookup by
    // name would find these instead, and the ads or the analytics would then be missing below.
    setUpAds("fill", R"({"name": "AdNetworks"}, {"name": "AnalyticsService"})");
    startAndLoad();
    EXPECT_FALSE(logged("AdCalls: no ad networks in this run"));
    EXPECT_NE(t->find("AdBanner1"), nullptr);
    ads().showInterstitial();
    t.frames(1);
    EXPECT_TRUE(showing());
    closeAd();
    // Collection is switched on before Quit, so that the one entry counted afterwards shows that
    // Quit reached the real service.
    game::sdk::AnalyticsService::of(*t)->setCollectionEnabled(true);
    game::VornAdHandler::Quit(*t);
    EXPECT_EQ(game::sdk::AnalyticsService::of(*t)->collected().size(), 1u);
}

TEST_F(AdCalls, StartUpRequestsEverythingAfterTheStartAndTheBigBannerStaysHidden) {
    setUpAds("fill");
    openMenu();
    game::VornAdHandler::initializeSDK(*t, true);
    bool bigBannerEverShown = false;
    for (int i = 0; i < 180; ++i) {
        t.frames(1);
        // find gives null for a hidden object, so looking after every frame catches a banner left
        // visible at the end of even one of the 180.
        if (engine::Object* big = t->find("AdBigBanner1")) bigBannerEverShown = true, (void)big;
    }
    EXPECT_FALSE(bigBannerEverShown);  // hidden in the frame update after it loaded
    EXPECT_TRUE(logged("Banner Ad 1 Req"));
    EXPECT_TRUE(logged("Big Banner Ad Req"));
    EXPECT_TRUE(logged("Big Banner Ad Loaded"));
    EXPECT_FALSE(logged("Banner Ad 2 Req"));  // TwoBanners is off
    EXPECT_TRUE(ads().isBigBannerLoaded);
    for (const auto* slot : {&ads().interstitial1, &ads().interstitial2, &ads().interstitial3})
        EXPECT_TRUE((*slot)->IsLoaded());
    EXPECT_TRUE(ads().rewardedAd->IsLoaded());
    ASSERT_NE(t->find("AdBanner1"), nullptr);  // the banner shows itself and stays
    EXPECT_NEAR(t->find("AdBanner1")->position().y, 3.0f - 0.3125f, 1e-4f);
    // A press on the banner goes to the game below it.
    engine::Object& below = t.object("Below", {0, 2.7f, 0});
    // hitTest takes screen coordinates, so the world point is converted first. The point at y 2.7
    // lies only 0.0125 from the banner's position at 2.6875, so the banner would take the press if
    // it took any.
    const engine::Vec3 at = t->camera().worldToScreen({0, 2.7f, 0});
    EXPECT_EQ(t->pointer().hitTest({at.x, at.y}), &below);
    EXPECT_TRUE(secondary().isInitialized());
    // The consent is the flag given to initializeSDK above, passed on to the secondary network's
    // metadata.
    EXPECT_EQ(secondary().describe()["metaData"]["gdpr"]["consent"], true);
}

TEST_F(AdCalls, SlotOneServesFirstAndAloneIsRequestedAgainAfterItCloses) {
    setUpAds("fill");
    startAndLoad();
    // Both slots are remembered before the show, because a new request is recognised by the slot
    // holding a different ad object. After the close, slot one must differ and slot two must still
    // be the same.
    auto first = ads().interstitial1;
    auto second = ads().interstitial2;
    game::VornAdHandler::showSuccessInterstitial(*t);
    t.frames(1);
    EXPECT_TRUE(showing());
    EXPECT_TRUE(t->paused());
    EXPECT_EQ(first->state(), PrimaryAd::State::Showing);
    EXPECT_EQ(ads().interstitial1, first);  // nothing requested while it shows
    closeAd();
    EXPECT_FALSE(t->paused());
    EXPECT_NE(ads().interstitial1, first);
    EXPECT_EQ(ads().interstitial1->state(), PrimaryAd::State::Loading);
    EXPECT_EQ(ads().interstitial2, second);
    EXPECT_EQ(networks().counts.interstitialsShown, 1);
}

TEST_F(AdCalls, WithNoSlotLoadedTheSecondaryServesAndAllThreeSlotsAreAskedAgain) {
    setUpAds("primary-fail");
    startAndLoad();
    // Copies of the three slots from before the show. The primary network filled none of them, so
    // each must hold a new ad afterwards, even though the secondary network had one to show.
    auto slots = std::array{ads().interstitial1, ads().interstitial2, ads().interstitial3};
    game::VornAdHandler::showSuccessInterstitial(*t);
    t.frames(1);
    ASSERT_TRUE(showing());
    EXPECT_EQ(networks().screen().describe()["fullScreen"]["network"], "secondary");
    EXPECT_NE(ads().interstitial1, slots[0]);
    EXPECT_NE(ads().interstitial2, slots[1]);
    EXPECT_NE(ads().interstitial3, slots[2]);
    EXPECT_TRUE(logged("Primary network had no interstitial loaded; requesting all three again"));
    closeAd();
    EXPECT_TRUE(logged("Secondary ads: interstitial done, loading the next one"));
    EXPECT_EQ(secondary().describe()["placements"]["Interstitial_Android"], "loading");
}

TEST_F(AdCalls, WithNothingAnywhereNothingShowsAndEverythingIsAskedForAgain) {
    setUpAds("fail");
    startAndLoad();
    // In this mode the secondary network never starts, so its placement fails for that reason and
    // not for want of an ad; the later log line tells the two apart.
    EXPECT_TRUE(logged("Secondary ads: initialisation failed: the network could not start"));
    auto first = ads().interstitial1;
    game::VornAdHandler::showSuccessInterstitial(*t);
    t.frames(1);
    EXPECT_FALSE(showing());
    EXPECT_TRUE(logged("No Interstital was Loaded"));
    EXPECT_TRUE(
        logged("Secondary ads: Interstitial_Android failed to load: the network has not started"));
    EXPECT_NE(ads().interstitial1, first);
}

TEST_F(AdCalls, EveryFailedLoadOfThePrimaryNetworkIsLogged) {
    setUpAds("primary-fail");
    startAndLoad();
    // One line for each kind of request, with its unit id and reason. The second banner is not in
    // the list, as it is not requested in this setup; a missing line is named in the failure
    // message.
    for (const char* line : {"Primary ads: interstitial unit/int1 failed to load: no fill",
                             "Primary ads: interstitial unit/int2 failed to load: no fill",
                             "Primary ads: interstitial unit/int3 failed to load: no fill",
                             "Primary ads: rewarded unit/rewarded failed to load: no fill",
                             "Primary ads: banner unit/banner1 failed to load: no fill",
                             "Primary ads: bigBanner unit/big failed to load: no fill"})
        EXPECT_TRUE(logged(line)) << line;
}

TEST_F(AdCalls, APrimaryRewardedVideoEarnsOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watchSeconds;
        int successes;
    };
    // The two times lie on either side of the video's length: 5.5 s reaches the end and earns
    // once, 2.0 s does not. Each case sets the ads up anew, so the network's count of rewards
    // starts from 0 and can be compared with the case's own number.
    for (const Case c : {Case{5.5, 1}, Case{2.0, 0}}) {
        SCOPED_TRACE(c.watchSeconds);
        setUpAds("fill");
        startAndLoad();
        successes = failures = 0;
        auto video = ads().rewardedAd;
        askForReward();
        t.frames(1);
        ASSERT_TRUE(showing());
        EXPECT_EQ(networks().screen().describe()["fullScreen"]["network"], "primary");
        t.seconds(c.watchSeconds);
        EXPECT_EQ(successes, 0);  // nothing of the game runs under the ad
        closeAd();
        EXPECT_EQ(successes, c.successes);
        // Closing early is not a failure: after 2.0 s neither callback has run.
        EXPECT_EQ(failures, 0);
        EXPECT_NE(ads().rewardedAd, video);  // closed: a fresh one loads
        EXPECT_EQ(networks().counts.rewardsEarned, c.successes);
    }
}

TEST_F(AdCalls, ASecondaryRewardedVideoEarnsWhenCompletedAndNotWhenSkipped) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        setUpAds("primary-fail");
        startAndLoad();
        successes = failures = 0;
        askForReward();
        t.frames(1);
        ASSERT_TRUE(showing());
        EXPECT_EQ(networks().screen().describe()["fullScreen"]["network"], "secondary");
        // The extra 0.1 s carries the watched case past the end of the video; the skipped one is
        // closed after a single frame.
        if (watched) t.seconds(config_.rewardedSeconds + 0.1);
        closeAd();
        EXPECT_EQ(successes, watched ? 1 : 0);
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(secondary().describe()["placements"]["Rewarded_Android"], "loading");
    }
}

TEST_F(AdCalls, WithNeitherNetworkReadyTheFailureRunsAtOnceAndANewVideoIsAskedFor) {
    setUpAds("fail");
    startAndLoad();
    auto video = ads().rewardedAd;
    askForReward();
    // No frame runs between the request and this check, so the failure callback must have been
    // called inside the request itself.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_NE(ads().rewardedAd, video);
    EXPECT_EQ(ads().rewardedAd->state(), PrimaryAd::State::Loading);
}

// The controller answers for the errors raised in its calls: logged there, and the caller (a
// selection button) hears nothing of them.
TEST_F(AdCalls, AnErrorRaisedInARewardedRequestIsCaughtAndLoggedThere) {
    // With neither network ready the failure callback runs inside ShowRewardedAd, so its exception
    // is thrown within the controller's own call, where it has to be caught.
    setUpAds("fail");
    startAndLoad();
    EXPECT_NO_THROW(
        ads().ShowRewardedAd([] {}, [] { throw std::runtime_error("the video cannot start"); }));
    EXPECT_TRUE(logged("ShowRewardedAd: the video cannot start"));
    t.frames(1);
    EXPECT_TRUE(t->failures().lines().empty()) << "nothing is charged to a behaviour";
}

TEST_F(AdCalls, ABigBannerAskedForBeforeItLoadedStaysHiddenUntilAskedAgain) {
    setUpAds("slow");
    openMenu();
    game::VornAdHandler::initializeSDK(*t, true);
    t.seconds(1.0);
    // The early request is not remembered: when the banner has loaded, 11 s after the start, it is
    // still hidden, and only the second request shows it.
    game::VornAdHandler::showMREC(*t);  // not loaded yet: nothing
    t.seconds(10.0);
    EXPECT_TRUE(ads().isBigBannerLoaded);
    EXPECT_EQ(t->find("AdBigBanner1"), nullptr);
    game::VornAdHandler::showMREC(*t);
    EXPECT_NE(t->find("AdBigBanner1"), nullptr);
    EXPECT_TRUE(networks().describe()["bigBannerVisible"]);
    game::VornAdHandler::hideMREC(*t);
    EXPECT_EQ(t->find("AdBigBanner1"), nullptr);
}

TEST_F(AdCalls, TheNetworksStartOncePerProcessAndNeverInTheOffMode) {
    setUpAds("off");
    openMenu();
    // The first call settles the consent for the process. It passes false and the later call
    // passes true, so a metadata value of false shows that the second call changed nothing.
    game::VornAdHandler::initializeSDK(*t, false);
    game::VornAdHandler::initializeSDK(*t, true);  // a later menu visit: no metadata, no start
    t.seconds(3.0);
    EXPECT_EQ(secondary().describe()["metaData"]["gdpr"]["consent"], false);
    const auto& log = t->log().lines();
    // Counts whole lines that match exactly. The start is logged once even in this mode, though
    // neither network becomes initialised and no slot is filled.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Primary ads: starting"), 1);
    EXPECT_FALSE(primary().initialised());
    EXPECT_FALSE(secondary().isInitialized());
    EXPECT_EQ(ads().interstitial1, nullptr);
}

TEST_F(AdCalls, TestModeUsesTheSampleIdsForSlotOneTheBannersAndTheRewardedAd) {
    setUpAds("fill");
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
    // Set after the scene is loaded but before its next frame, after which the ids are read. Slot
    // two and the big banner keep their own ids even in test mode.
    ads().TestAds = true;
    t.frames(1);
    EXPECT_EQ(ads().interstitialUnitId1, game::sdk::PrimaryNetwork::kSampleInterstitial);
    EXPECT_EQ(ads().interstitialUnitId2, "unit/int2");
    EXPECT_EQ(ads().bannerUnitId2, game::sdk::PrimaryNetwork::kSampleBanner);
    EXPECT_EQ(ads().rewardedUnitId, game::sdk::PrimaryNetwork::kSampleRewarded);
    EXPECT_EQ(ads().bigBannerUnitId, "unit/big");
}

TEST_F(AdCalls, AControllerThatComesWithAReenteredMenuRemovesItself) {
    setUpAds("fill");
    startAndLoad();
    game::AdCalls* first = &ads();
    // Leaves the menu for another scene and comes back, so the menu's own controller is made a
    // second time while the first is still there.
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(4)));
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
    EXPECT_EQ(&ads(), first);
    // Gives the second controller time to go before the objects are counted. The one left must be
    // the first, with its loaded interstitial untouched by the visit.
    t.frames(2);
    EXPECT_EQ(t->world().findAll("AdCalls").size(), 1u);
    EXPECT_TRUE(ads().interstitial1->IsLoaded());
}

}  // namespace
