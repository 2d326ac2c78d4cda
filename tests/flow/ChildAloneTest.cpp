// A child left alone with the game, through the real binary with every ad filling: thousands of
// random taps and drags on the menu, on the selection (reached through the menu and the intro)
// and on the finale open no address, start no video and change no setting. A grown-up who reads
// the gate's sum gets through once, and the store page opens once.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Random.h"
#include "support/GameRun.h"
#include "support/GrownUp.h"
#include "support/ScratchDir.h"

namespace {

// The menu's start, "Play", the first loading screen, the intro and the second loading screen,
// as Shell.replay plays them: the selection is open at the end.
constexpr const char* kToTheSelection = "wait 1.5\ntap Play\nwait 5.9\ntap Next\nwait 4.2\n";

// Random taps and drags anywhere on the screen, a child's way; the same every run.
std::string randomFingers(std::uint64_t seed, int events) {
    engine::Random r(seed);
    std::ostringstream out;
    auto x = [&] { return r.range(-4.4f, 4.4f); };
    auto y = [&] { return r.range(-2.9f, 2.9f); };
    for (int i = 0; i < events; ++i) {
        if (r.range(0, 5) == 0)
            out << "drag " << x() << ' ' << y() << ' ' << x() << ' ' << y() << " 0.3\nup\n";
        else
            out << "tap " << x() << ' ' << y() << '\n';
        if (r.range(0, 10) == 0) out << "wait 0.5\n";
    }
    return out.str();
}

std::string finaleWalkthrough() {
    // Level 5's walkthrough up to its end buttons (its last lines leave with "Reply").
    std::ifstream in(test::replayPath("Level5.replay"));
    std::string text, line;
    while (std::getline(in, line) && line != "tap Reply") text += line + '\n';
    return text;
}

TEST(ChildAlone, RandomTappingOpensNothingStartsNoVideoAndChangesNoSetting) {
    const struct {
        const char* where;
        std::string before;    // how the child got there
        std::string settings;  // what the device held before
    } cases[] = {
        {"the menu", "", "{}"},
        // The first tap asks for a video, so the child's fingers meet the gate at once.
        {"the selection", std::string(kToTheSelection) + "tap RewardLevel3\n",
         R"({"Level2Lock": 1})"},
        {"the finale",
         std::string(kToTheSelection) + "tap LevelButton5\nwait 4.4\n" + finaleWalkthrough() +
             "wait 3.2\n",
         R"({"Level2Lock": 1, "Level3Lock": 1, "Level4Lock": 1, "Level5Lock": 1})"},
    };
    std::uint64_t seed = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        test::ScratchDir dir;
        const auto data = dir / "data";
        std::filesystem::create_directories(data);
        std::ofstream(data / "settings.json") << c.settings;
        std::ofstream(dir / "child.replay")
            << c.before << "dump " << (dir / "arrived.json").string() << '\n'
            << randomFingers(seed++, 3000);
        const auto r = test::runGame("--ads fill --data-dir " + data.string() + " --replay " +
                                     (dir / "child.replay").string() + " --dump-state " +
                                     (dir / "end.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        const test::Dump arrived(dir / "arrived.json"), end(dir / "end.json");
        const std::string where = c.where;
        if (where == "the selection") {
            EXPECT_EQ(arrived.json()["scene"]["name"], "Selection");
        } else if (where == "the finale") {
            EXPECT_EQ(arrived.json()["scene"]["name"], "Level5");
            EXPECT_EQ(arrived.object("Rate")["button"]["enabled"], true);
        }
        EXPECT_EQ(end.json()["app"]["openedUrls"], nlohmann::json::array());
        EXPECT_EQ(end.json()["ads"]["rewardedShown"], 0);
        // What the way there earned (a star, a card seen open) stays; the tapping adds nothing.
        const nlohmann::json held = nlohmann::json::parse(c.settings);
        for (auto it = held.begin(); it != held.end(); ++it)
            EXPECT_EQ(arrived.json()["settings"][it.key()], it.value()) << it.key();
        EXPECT_EQ(end.json()["settings"], arrived.json()["settings"]);
        EXPECT_TRUE(end.logged("Parents' gate: asked for the store page") ||
                    end.logged("Parents' gate: asked for the rewarded video") ||
                    end.logged("Parents' gate: asked for the parents' corner"))
            << "the child did reach the gate";
        EXPECT_FALSE(end.logged("Parents' gate: passed"));
    }
}

TEST(ChildAlone, AGrownUpGetsThroughOnceAndTheStorePageOpensOnce) {
    test::ScratchDir dir;
    std::ofstream(dir / "rate.replay") << "wait 1.5\ntap Rate\n"
                                       << test::gateAnswer() << "wait 1\ntap Rate\nwait 1\n";
    const auto r = test::runGame("--data-dir " + (dir / "data").string() + " --replay " +
                                 (dir / "rate.replay").string() + " --dump-state " +
                                 (dir / "end.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const test::Dump end(dir / "end.json");
    EXPECT_EQ(end.json()["app"]["openedUrls"],
              nlohmann::json::array(
                  {"https://play.google.com/store/apps/details?id=org.sparklekitchen.game"}));
    const auto& gate = end.json()["parentGate"];
    EXPECT_EQ(gate["shown"], true) << "the second Rate asks again";
    EXPECT_EQ(gate["purpose"], "store page");
    const game::ParentGate::Question second = game::ParentGate::question(1, 1);
    EXPECT_EQ(gate["question"], second.text());
    EXPECT_EQ(gate["answer"], nlohmann::json(second.answer()));
}

}  // namespace
