// Every walkthrough's end, held against a stored digest of its state dump
// (tests/replays/end-dumps.sha256, as `sha256sum` writes it), so a change in what the game does
// shows even where the desktop and the page drift alike (the page's test checks its dumps
// against the same digests). A change on purpose updates the digest in the same commit, with
// the reason; the failure prints the line to put in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"
#include "support/ScratchDir.h"
#include "support/Sha256.h"

namespace {

const std::filesystem::path kReplays = SK_SOURCE_DIR "/tests/replays";

std::vector<std::string> sceneNames() {
    std::ifstream in(SK_SOURCE_DIR "/data/scenes/build.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& s : list["scenes"]) names.push_back(s["name"]);
    return names;
}

// A walkthrough named after a scene starts there; the shell's and the whole game's at the menu.
std::vector<std::string> walkthroughs() {
    const std::vector<std::string> scenes = sceneNames();
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(kReplays)) {
        if (f.path().extension() != ".replay") continue;
        const std::string name = f.path().stem().string();
        if (std::count(scenes.begin(), scenes.end(), name) || name == "Shell" ||
            name == "WholeGame")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The stored digests by walkthrough: "<digest>  <name>.json" a line.
std::map<std::string, std::string> storedDigests() {
    std::ifstream in(kReplays / "end-dumps.sha256");
    std::map<std::string, std::string> digests;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string digest, file;
        if (words >> digest >> file && file.size() > 5)
            digests[file.substr(0, file.size() - 5)] = digest;
    }
    return digests;
}

TEST(EndDumpDigests, EveryWalkthroughHasOneAndThereAreNoOthers) {
    std::vector<std::string> stored;
    for (const auto& [name, digest] : storedDigests()) stored.push_back(name);
    EXPECT_EQ(stored, walkthroughs());
}

class EndDump : public ::testing::TestWithParam<std::string> {};

TEST_P(EndDump, MatchesItsStoredDigest) {
    const std::string name = GetParam();
    const std::vector<std::string> scenes = sceneNames();
    const bool ownScene = std::count(scenes.begin(), scenes.end(), name) > 0;
    test::ScratchDir dir;
    const auto dump = dir / (name + ".json");
    const auto r =
        test::runGame("--scene " + (ownScene ? name : std::string("0")) + " --data-dir " +
                      (dir / "data").string() + " --replay " +
                      (kReplays / (name + ".replay")).string() + " --dump-state " + dump.string());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string digest = test::sha256(test::slurp(dump));
    EXPECT_EQ(digest, storedDigests()[name])
        << "the walkthrough " << name << " ends differently; if that is meant, its line in "
        << "tests/replays/end-dumps.sha256 becomes:\n"
        << digest << "  " << name << ".json";
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, EndDump, ::testing::ValuesIn(walkthroughs()),
                         [](const auto& info) { return info.param; });

// The digest itself, on the standard's own examples.
TEST(EndDumpDigests, AreSha256) {
    EXPECT_EQ(test::sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(test::sha256("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(test::sha256(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

}  // namespace
