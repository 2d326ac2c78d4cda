#include "support/Walkthrough.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "flow/GameManager.h"

namespace test {

Walkthrough::Walkthrough(int buildIndex, std::string scene)
    : buildIndex_(buildIndex), scene_(std::move(scene)) {}

Dump Walkthrough::play() {
    return run(replayPath(scene_ + ".replay"), "whole");
}

Dump Walkthrough::playAllButLast() {
    std::istringstream lines(slurp(replayPath(scene_ + ".replay")));
    std::vector<std::string> commands;
    for (std::string line; std::getline(lines, line);) commands.push_back(line);
    while (!commands.empty() && commands.back().find_first_not_of(" \t") == std::string::npos)
        commands.pop_back();
    if (!commands.empty()) commands.pop_back();
    const auto cut = dir_ / (scene_ + "-cut.replay");
    std::ofstream out(cut);
    for (const auto& c : commands) out << c << '\n';
    out.close();
    return run(cut.string(), "cut");
}

nlohmann::json Walkthrough::settings() const {
    const std::string text = slurp(dir_ / "data" / "settings.json");
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
}

Dump Walkthrough::run(const std::string& replay, const std::string& name) {
    const auto dump = dir_ / (name + std::to_string(++runs_) + ".json");
    const RunResult r =
        runGame("--scene " + std::to_string(buildIndex_) + " --replay " + replay + " --data-dir " +
                (dir_ / "data").string() + " --dump-state " + dump.string());
    EXPECT_EQ(r.status, 0) << r.output;
    return Dump(dump);
}

bool leftFor(const Dump& dump, int sceneNumber) {
    const std::string asked =
        "scene load failed: no scene with build index " + std::to_string(game::kLoadingSceneIndex);
    return dump.gameManager()["sceneNumber"] == sceneNumber &&
           (dump.json()["scene"]["index"] == game::kLoadingSceneIndex || dump.logged(asked));
}

void expectOpensTheNextLevelOnce(Walkthrough& walkthrough, const std::string& key) {
    constexpr int kLevelSelection = 2;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("finish " + std::to_string(run));
        const Dump after = walkthrough.play();
        EXPECT_TRUE(leftFor(after, kLevelSelection));
        EXPECT_EQ(after.logged("kuch"), run == 1);
        EXPECT_EQ(walkthrough.settings()[key], 1);
    }
}

}  // namespace test
