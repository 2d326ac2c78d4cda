// Ads for a child: both stand-in networks serve only requests that say they are for a child, and
// every request the game makes says so and is never personalised, whatever an older settings
// file says; and the ads look like ads, not like the game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "engine/SettingsStore.h"
#include "support/AdsFixture.h"
#include "support/ChildDirected.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

using game::sdk::AdAudience;

// Records how the secondary network answers a load, through its callbacks. The primary network's
// interstitial is asked with IsLoaded instead. Failures are kept as a list, so a test can check
// both how many came and which error each one gave.
struct Listener final : game::sdk::LoadListener {
    std::vector<game::sdk::LoadError> failures;
    int loaded = 0;
    void OnAdLoaded(const std::string&) override { ++loaded; }
    void OnFailedToLoad(const std::string&, game::sdk::LoadError error,
                        const std::string&) override {
        failures.push_back(error);
    }
};

struct ChildDirectedAds : test::AdsFixture {
    // The result of describe() is stored in a member, because the returned reference points into
    // it and would dangle if it were a local. Another call replaces dump_, so take what you need
    // from one result before asking again.
    const nlohmann::ordered_json& requests() {
        dump_ = networks().describe();
        return dump_["requests"];
    }
    nlohmann::ordered_json dump_;
};

TEST_F(ChildDirectedAds, EachNetworkRefusesARequestThatLeavesOutWhoItIsFor) {
    // The four copies are taken while noChild is still complete; only then does each variant lose
    // its own field. Each refused case therefore lacks exactly one answer, which shows that every
    // one of the four is required by itself.
    AdAudience noChild = AdAudience::child(), noAge = noChild, noRating = noChild,
               noChoice = noChild, personalised = noChild;
    // Here the field is present but true, unlike in noChoice, where it is absent. Networks refuse
    // a missing answer, not this value, so this case expects to be served.
    personalised.personalised = true;
    noChild.childDirected.reset();
    noAge.underAgeOfConsent.reset();
    noRating.maxAdContentRating.reset();
    noChoice.personalised.reset();
    const struct {
        const char* what;
        AdAudience audience;
        bool served;
    } cases[] = {
        {"all four", AdAudience::child(), true},
        {"personalised (the game never asks so, a network may still serve it)", personalised, true},
        {"nothing at all", AdAudience{}, false},
        {"no childDirected", noChild, false},
        {"no underAgeOfConsent", noAge, false},
        {"no maxAdContentRating", noRating, false},
        {"no personalised", noChoice, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setUpAds("fill");
        startAndLoad();
        // The secondary network is handed this local's address, so waitForLoads must run before
        // the iteration ends and the listener goes away.
        Listener listener;
        auto ad = game::sdk::InterstitialAd::create(primary(), "unit/other");
        ad->LoadAd({.audience = c.audience});
        secondary().Load("Interstitial_Android", c.audience, &listener);
        waitForLoads();
        EXPECT_EQ(ad->IsLoaded(), c.served);
        EXPECT_EQ(listener.loaded, c.served ? 1 : 0);
        // Together with the line above, this asks for exactly one answer per request: loaded 1 and
        // failures 0 when served, loaded 0 and failures 1 when refused.
        EXPECT_EQ(listener.failures.size(), c.served ? 0u : 1u);
        if (!c.served) {
            EXPECT_EQ(listener.failures[0], game::sdk::LoadError::InvalidArgument);
            EXPECT_TRUE(logged(
                "Primary ads: refused a request for unit/other: it does not say who the ad is for "
                "(childDirected, underAgeOfConsent, maxAdContentRating, personalised)"));
            EXPECT_TRUE(
                logged("Secondary ads: refused a request for Interstitial_Android: it "
                       "does not say who the ad is for (childDirected, underAgeOfConsent, "
                       "maxAdContentRating, personalised)"));
        }
        const auto& all = requests();
        // Must stop the test rather than go on: the size is unsigned, so with fewer than two
        // entries size() - 2 would wrap round to a huge index.
        ASSERT_GE(all.size(), 2u);
        // This case's requests are the last two, in the order they were made above: primary, then
        // secondary. With ten entries they are 8 and 9, and whatever start-up asked for comes
        // before them.
        const auto& primary = all[all.size() - 2];
        EXPECT_EQ(primary["network"], "primary");
        EXPECT_EQ(primary["kind"], "interstitial");
        EXPECT_EQ(primary["unit"], "unit/other");
        EXPECT_EQ(primary["refused"], !c.served);
        EXPECT_EQ(all.back()["network"], "secondary");
        EXPECT_EQ(all.back()["refused"], !c.served);
    }
}

// Through the real game, on a device whose settings an older version wrote with a parent's
// "personalised ads" switch on, and on one without it: the file reads as before, and every
// request of the menu's start-up and of an interstitial's reload says child and never
// personalised, with the secondary network's consent false.
TEST(ChildDirectedAdsAcrossVersions, NoRequestIsPersonalisedWhateverAnOlderFileSays) {
    for (const char* settings :
         {R"({"Level2Lock": 1})", R"({"Level2Lock": 1, "PersonalisedAds": 1})"}) {
        SCOPED_TRACE(settings);
        test::ScratchDir dir;
        const auto data = dir / "data";
        std::filesystem::create_directories(data);
        // The directory has to exist first, since an ofstream does not create one. The temporary
        // stream closes at the end of the statement, so the file is complete before the game
        // starts.
        std::ofstream(data / "settings.json") << settings;
        std::ofstream(dir / "menu.replay") << "wait 3\n";
        const auto r = test::runGame("--data-dir " + data.string() + " --replay " +
                                     (dir / "menu.replay").string() + " --dump-state " +
                                     (dir / "end.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        const test::Dump end(dir / "end.json");
        // The whole object is compared, so the old PersonalisedAds entry is neither dropped nor
        // rewritten, and none is added to the file that lacks it.
        EXPECT_EQ(end.json()["settings"], nlohmann::json::parse(settings)) << "read as before";
        const auto& requests = end.json()["ads"]["requests"];
        // Without this count an empty list would pass, as the loop below would check nothing.
        EXPECT_EQ(requests.size(), 8u) << "the start-up's eight";
        for (const auto& q : requests) test::expectChildDirected(q);
        EXPECT_EQ(end.json()["ads"]["secondary"]["metaData"]["gdpr"]["consent"], false);
    }
}

}  // namespace

namespace {

// Whether every colour an SVG file names is a grey (#rrggbb with r = g = b).
bool onlyGreys(const std::string& sprite) {
    std::ifstream in(std::string(SK_SOURCE_DIR "/data/sprites/common/") + sprite + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    // A file that is missing or cannot be read leaves the text empty. It would name no colours and
    // count as grey, so it is turned down here.
    if (svg.empty()) return false;
    // Each channel is captured as two hex digits and compared as text: #808080 passes, #80807f
    // does not.
    const std::regex hex("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})\\b");
    for (std::sregex_iterator m(svg.begin(), svg.end(), hex), end; m != end; ++m)
        if ((*m)[1].str() != (*m)[2].str() || (*m)[2].str() != (*m)[3].str()) return false;
    return true;
}

bool grey(engine::Color c) {
    return c.r == c.g && c.g == c.b;
}

TEST_F(ChildDirectedAds, AdsLookLikeAdsInGreyWithALargeMarkAndNothingOfTheGame) {
    setUpAds("fill");
    // The first step does nothing, so it checks the banner as startAndLoad left it. The steps
    // share one engine and must run in this order, each ad following the one before.
    startAndLoad();
    // The banner, then the big banner in its place, then the interstitial over everything.
    const std::function<void()> steps[] = {[] {}, [&] { ads().showBigBanner(); },
                                           [&] { ads().showInterstitial(); }};
    // Counted over all three steps, whereas marks starts again at each one. An image visible in
    // every step adds three.
    int images = 0;
    for (const auto& step : steps) {
        step();
        t.frames(2);
        int marks = 0;
        t->world().forEach([&](engine::Object& o) {
            // The walk starts at the object itself, so the ads' root object counts as well as
            // everything below it.
            bool underAds = false;
            for (engine::Object* p = &o; p != nullptr; p = p->parent())
                underAds = underAds || p->name() == game::sdk::AdNetworks::kObjectName;
            // Hidden ads are passed over, so a banner that has given way to another ad adds no
            // second mark.
            if (!underAds || !o.activeInHierarchy()) return;
            if (o.image) {
                ++images;
                EXPECT_TRUE(onlyGreys(o.image->sprite)) << o.name() << ": " << o.image->sprite;
                EXPECT_TRUE(grey(o.image->color)) << o.name();
            }
            if (o.text) {
                EXPECT_TRUE(grey(o.text->color)) << o.name();
                EXPECT_EQ(o.text->typeface, engine::Typeface::Plain) << o.name() << ": plain";
                if (o.text->text == "Ad" || o.text->text == "Test ad") {
                    ++marks;
                    EXPECT_GE(o.text->fontSize, 0.35f) << o.name() << ": a mark seen at once";
                }
            }
        });
        EXPECT_EQ(marks, 1) << "one ad, with its mark";
    }
    ASSERT_TRUE(showing());
    // Shows that the colour checks above had images to look at, and did not pass for want of any.
    EXPECT_GE(images, 9);
}

}  // namespace
