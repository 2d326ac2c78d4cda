/*
 * Runs a scene's replay through the game again and again and checks what each run leaves behind.
 * Each play writes its replay and dumps under a new run number but hands the game the same data
 * folder, so stored settings carry over. The checks then set the dumps against that settings file,
 * in the order the runs happened.
 */
#include "support/Walkthrough.h"

#include <gtest/gtest.h>

#include <fstream>

#include "flow/GameManager.h"

namespace test {

namespace {
constexpr int kLevelSelection = 2;
}  // namespace

Walkthrough::Walkthrough(int buildIndex, std::string scene, std::string leaving)
    : buildIndex_(buildIndex), scene_(std::move(scene)), leaving_(std::move(leaving)) {}

Walkthrough::Run Walkthrough::play() {
    const std::string run = std::to_string(++runs_);
    const auto before = dir_ / ("before-next" + run + ".json");
    const auto end = dir_ / ("end" + run + ".json");
    const auto replay = dir_ / (scene_ + run + ".replay");
    // The unnamed stream closes at the end of this statement, so the replay is complete on disk
    // before the game starts.
    std::ofstream(replay) << withDumpBefore(scene_ + ".replay", leaving_, before);
    const RunResult r =
        runGame("--scene " + std::to_string(buildIndex_) + " --replay " + replay.string() +
                " --data-dir " + (dir_ / "data").string() + " --dump-state " + end.string());
    EXPECT_EQ(r.status, 0) << r.output;
    return {Dump(before), Dump(end)};
}

nlohmann::json Walkthrough::settings() const {
    const std::string text = slurp(dir_ / "data" / "settings.json");
    // With exceptions off, malformed text gives a discarded value instead of a throw.
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
}

bool leftFor(const Dump& dump, int sceneNumber) {
    // Every scene change passes through the loading scene, build index 3.
    const std::string asked = "scene load failed: no scene with build index 3";
    return dump.gameManager()["sceneNumber"] == sceneNumber &&
           (dump.json()["scene"]["index"] == 3 || dump.logged(asked));
}

void expectOpensTheNextLevelOnce(Walkthrough& walkthrough, const Dump& first,
                                 const std::string& key) {
    EXPECT_TRUE(leftFor(first, kLevelSelection));
    EXPECT_TRUE(first.logged("kuch"));
    // Read before the second play, which uses the same data folder.
    EXPECT_EQ(walkthrough.settings()[key], 1);
    const Dump again = walkthrough.play().end;
    EXPECT_TRUE(leftFor(again, kLevelSelection)) << "finished again";
    EXPECT_FALSE(again.logged("kuch")) << "finished again";
    EXPECT_EQ(walkthrough.settings()[key], 1) << "finished again";
}

}  // namespace test
