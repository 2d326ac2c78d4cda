// The shell played through the real game: launch to the selection with its ads (no interstitial
// on the way), the unlock that a rewarded video leaves in the settings file for the next launch,
// and the quit event.

#include <gtest/gtest.h>

#include <fstream>

#include "support/GameRun.h"
#include "support/GrownUp.h"
#include "support/ScratchDir.h"

namespace {

// Launches the game as a separate run against a scratch data folder and judges it from outside: by
// its exit status, the JSON state it dumps and the analytics file it leaves. Each test checks the
// status before it reads any of those files. What the game stores lives in the data folder, so a
// launch given the same folder carries on from the last one and a launch given a new folder starts
// afresh. This helper parses the analytics file one JSON value per line; a file that can't be
// opened gives an empty list, and a malformed line throws.
std::vector<nlohmann::json> analyticsLines(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    return lines;
}

TEST(ShellWalkthrough, LaunchToTheSelectionWithNoInterstitialAndARewardedUnlock) {
    test::ScratchDir dir;
    const auto data = dir / "data";
    const auto r = test::runGame("--data-dir " + data.string() + " --replay " +
                                 test::replayPath("Shell.replay") + " --dump-state " +
                                 (dir / "end.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const test::Dump dump(dir / "end.json");
    EXPECT_EQ(dump.json()["scene"]["name"], "Selection");
    EXPECT_EQ(dump.gameManager()["currentaddnumber"], 2);
    const auto& ads = dump.json()["ads"];
    EXPECT_EQ(ads["interstitialsShown"], 0);  // none on the way from "Play" to a chore
    EXPECT_EQ(ads["rewardedShown"], 1);
    EXPECT_EQ(ads["rewardsEarned"], 1);
    // JSON null: the rewarded video has been closed again by the time the state is dumped.
    EXPECT_EQ(ads["fullScreen"], nullptr);
    EXPECT_EQ(ads["onScreen"], nlohmann::json::array({"AdBanner1"}));
    EXPECT_EQ(dump.json()["settings"]["RewardLevel2"], 1);
    EXPECT_EQ(dump.object("LevelButton2")["ui"]["interactable"], true);
    EXPECT_EQ(dump.object("Padlock2")["active"], false);
    // Level 3 stays locked, so the one reward opened the level it was earned for and no other.
    EXPECT_EQ(dump.object("LevelButton3")["ui"]["interactable"], false);
    EXPECT_TRUE(dump.logged("hereRewardedVideo"));
    EXPECT_TRUE(dump.logged("Parents' gate: asked for the rewarded video"));
    EXPECT_EQ(dump.json()["parentGate"]["shown"], false);
    EXPECT_EQ(dump.json()["app"]["openedUrls"], nlohmann::json::array());
    // The whole array is compared, so an extra event or parameter fails here too.
    EXPECT_EQ(
        dump.json()["analytics"],
        nlohmann::json::parse(R"([{"event": "level_start", "params": {"level": "MainMenu"}}])"));
    const auto lines = analyticsLines(data);
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_start");

    // The next launch finds level 2 open.
    const auto again = test::runGame("--scene Selection --frames 2 --data-dir " + data.string() +
                                     " --dump-state " + (dir / "again.json").string());
    ASSERT_EQ(again.status, 0) << again.output;
    const test::Dump next(dir / "again.json");
    // No video plays in this launch, so the hidden button can only come from what the first launch
    // stored in the data folder.
    EXPECT_EQ(next.object("RewardLevel2")["active"], false);
    EXPECT_EQ(next.object("LevelButton2")["ui"]["interactable"], true);
}

TEST(ShellWalkthrough, TheSameRunGivesTheSameDumpAndAnalyticsFile) {
    test::ScratchDir dir;
    // Each run has its own data folder. In a shared one the second run would start with level 2
    // already unlocked, and its dump could differ for that reason alone.
    for (const char* run : {"a", "b"}) {
        const auto r = test::runGame("--data-dir " + (dir / run).string() + " --replay " +
                                     test::replayPath("Shell.replay") + " --dump-state " +
                                     (dir / (std::string(run) + ".json")).string());
        ASSERT_EQ(r.status, 0) << r.output;
    }
    EXPECT_EQ(test::slurp(dir / "a.json"), test::slurp(dir / "b.json"));
    EXPECT_EQ(test::slurp(dir / "a" / "analytics.jsonl"),
              test::slurp(dir / "b" / "analytics.jsonl"));
}

TEST(ShellWalkthrough, QuittingSendsGameExittedWithTheScenesName) {
    test::ScratchDir dir;
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game reads it.
    std::ofstream(dir / "quit.replay") << "wait 1\ntap Play\nwait 4.7\nquit\n";
    const auto r = test::runGame("--data-dir " + (dir / "data").string() + " --replay " +
                                 (dir / "quit.replay").string() + " --dump-state " +
                                 (dir / "end.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const auto lines = analyticsLines(dir / "data");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "GameExitted");
    // The JSON library compares numbers by value, so a stored 1 would match 1.0 as well.
    EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"({"Scene1": 1.0})"));
}

TEST(ShellWalkthrough, WithNoAdsAnywhereTheFlowGoesOnRegardless) {
    // A folder for each mode keeps settings and analytics of one mode out of the next.
    for (const char* mode : {"off", "fail", "slow"}) {
        SCOPED_TRACE(mode);
        test::ScratchDir dir;
        // The gate's answer is spliced in as script lines right after the tap that asks for the
        // video. It has to end its own line, or the last wait would run into it. The waits written
        // here add up to 12.4 seconds (1 + 4.2 + 1.5 + 4.2 + 1.5).
        std::ofstream(dir / "r.replay") << "wait 1\ntap Play\nwait 4.2\nwait 1.5\ntap Next\n"
                                           "wait 4.2\ntap RewardLevel2\n"
                                        << test::gateAnswer() << "wait 1.5\n";
        const auto r = test::runGame(
            std::string("--ads ") + mode + " --data-dir " + (dir / "data").string() + " --replay " +
            (dir / "r.replay").string() + " --dump-state " + (dir / "end.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        const test::Dump dump(dir / "end.json");
        EXPECT_EQ(dump.json()["scene"]["name"], "Selection");
        EXPECT_EQ(dump.json()["ads"]["interstitialsShown"], 0);
        EXPECT_EQ(dump.json()["ads"]["mode"], mode);
        // Asks for the key itself to be absent, so even a stored 0 would fail.
        EXPECT_FALSE(dump.json()["settings"].contains("RewardLevel2"));
        EXPECT_FALSE(dump.logged("No Interstital was Loaded")) << "none asked for on the way";
    }
}

}  // namespace
