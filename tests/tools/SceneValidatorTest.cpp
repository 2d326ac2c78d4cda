// The scene validator over the shipped data, over a data folder with a broken scene, and over a
// scene whose buttons name methods and objects that do not exist (which the game then logs).

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

// Runs the validator on a data folder and returns its exit code with everything it printed, errors
// included.
std::pair<int, std::string> validate(const std::filesystem::path& dir) {
    const std::string command = SK_BINARY_DIR "/tools/validate-scenes " + dir.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // The loop has read the output to its end; pclose then waits for the tool and returns the wait
    // status that holds the exit code.
    return {WEXITSTATUS(pclose(pipe)), out};
}

TEST(SceneValidator, EveryShippedSceneLoads) {
    const auto [status, out] = validate(SK_BINARY_DIR "/data");
    EXPECT_EQ(status, 0) << out;
}

TEST(SceneValidator, NamesBrokenAndUnlistedScenes) {
    test::ScratchDir dir;
    const auto game = dir / "game";
    // The scenes are broken in a scratch copy, so the build's own data stays as it is for the
    // other tests. The recursive option is needed to bring the subfolders along.
    std::filesystem::copy(SK_BINARY_DIR "/data", game, std::filesystem::copy_options::recursive);
    std::ofstream(game / "scenes" / "DragTest.json", std::ios::trunc)
        << R"({"objects": [{"name": "Arrow", "sprite": {"sprite": "arrowDown", "sortingOrder": "top"}}]})";
    // This scene is valid in itself; what is wrong is that the scene list does not name it.
    std::ofstream(game / "scenes" / "Stray.json") << R"({"objects": []})";
    const auto [status, out] = validate(game);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find((game / "scenes" / "DragTest.json").string() +
                       ": Arrow: sprite.sortingOrder: expected an integer"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Stray.json: not listed in scenes/build.json"), std::string::npos) << out;
}

TEST(SceneValidator, RefusesASpriteNameThatLeadsOutOfTheDataFolderAsTheGameDoes) {
    test::ScratchDir dir;
    const auto game = dir / "game";
    std::filesystem::copy(SK_BINARY_DIR "/data", game, std::filesystem::copy_options::recursive);
    // A real SVG is placed where the sprite name leads, so the refusal cannot be mistaken for a
    // missing file. From a folder such as game/sprites/common, three steps up is the scratch
    // folder that holds secret.svg.
    std::filesystem::copy_file(game / "sprites" / "common" / "sink.svg", dir / "secret.svg");
    std::ofstream(game / "scenes" / "DragTest.json", std::ios::trunc)
        << R"({"objects": [{"name": "Wall", "children": [
              {"name": "Peek", "sprite": {"sprite": "../../../secret"}}]}]})";
    // The object is named by its path through its parents, Wall/Peek. The same text is expected
    // from the validator and from the game, so the two must word the refusal alike.
    const std::string expected = (game / "scenes" / "DragTest.json").string() +
                                 ": Wall/Peek: sprite.sprite: sprite name \"../../../secret\" "
                                 "leads out of the data folder";
    const auto [status, out] = validate(game);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find(expected), std::string::npos) << out;
    const auto run = test::runGame("--scene DragTest --game-data " + game.string() +
                                   " --data-dir " + (dir / "data").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}

// A game data folder with one scene whose buttons send by name, well and badly.
std::filesystem::path writeSendingScene(const test::ScratchDir& dir) {
    const auto game = dir / "game";
    std::filesystem::create_directories(game / "scenes");
    for (const char* file : {"sounds.json", "particles.json"})
        std::filesystem::copy_file(std::filesystem::path(SK_BINARY_DIR "/data") / file,
                                   game / file);
    std::ofstream(game / "scenes" / "build.json")
        << R"({"scenes": [{"index": 0, "name": "Probe", "file": "Probe.json"}]})";
    // Good and the first action of Menu are right. Typo names a method that does not exist, Lost
    // an object that does not exist, the second action of Menu another unknown method, and Mute a
    // target that exists but carries no behaviour.
    std::ofstream(game / "scenes" / "Probe.json") << R"({"objects": [
        {"name": "click", "audio": {"clip": "click"}, "behaviours": [{"class": "PlaySound"}]},
        {"name": "Good", "position": [3, 0, 0], "collider": {}, "tapButton": {"message": "Play", "target": "click"}},
        {"name": "Typo", "position": [-3, 0, 0], "collider": {}, "tapButton": {"message": "Plya", "target": "click"}},
        {"name": "Lost", "position": [0, 0, 0], "collider": {}, "tapButton": {"message": "Play", "target": "clik"}},
        {"name": "Menu", "position": [0, 2, 0], "ui": {},
         "button": {"onClick": [{"target": "click", "method": "Play"}, {"target": "click", "method": "Stop"}]}},
        {"name": "Shelf", "position": [-3, -2, 0],
         "children": [{"name": "Mute", "collider": {}, "tapButton": {"message": "Play", "target": "Shelf"}}]}
    ]})";
    return game;
}

TEST(SceneValidator, NamesEveryButtonMessageWithoutAReceiver) {
    test::ScratchDir dir;
    const auto game = writeSendingScene(dir);
    const auto [status, out] = validate(game);
    EXPECT_EQ(status, 2);
    const std::string file = (game / "scenes" / "Probe.json").string();
    // The index in onClick[1] counts from 0 and so means the second action, Stop; the first, Play,
    // must not be reported.
    const std::string expected[] = {
        file +
            ": Typo: tapButton.message: no behaviour of \"click\" has a method \"Plya\" (it "
            "carries PlaySound)",
        file + ": Lost: tapButton.target: no object named \"clik\" in the scene",
        file +
            ": Menu: button.onClick[1].method: no behaviour of \"click\" has a method \"Stop\" (it "
            "carries "
            "PlaySound)",
        file +
            ": Shelf/Mute: tapButton.message: no behaviour of \"Shelf\" has a method \"Play\" (it "
            "carries none)",
    };
    std::string lines;  // exactly these, and nothing about the sends that are right
    for (const auto& line : expected) lines += line + "\n";
    // The whole output is compared, so an extra line, a missing one or a different order fails.
    EXPECT_EQ(out, lines);
}

TEST(SceneValidator, WhatItNamesTheGameLogsWhenTheButtonIsTapped) {
    test::ScratchDir dir;
    const auto game = writeSendingScene(dir);
    // Taps each button once in scene order, the right one included, to show that it logs no
    // missing receiver.
    std::ofstream(dir / "taps.replay") << "tap Good\ntap Typo\ntap Lost\ntap Menu\ntap Mute\n";
    const auto [status, out] = test::runGame(
        "--game-data " + game.string() + " --data-dir " + (dir / "data").string() + " --replay " +
        (dir / "taps.replay").string() + " --dump-state " + (dir / "d.json").string());
    // A send without a receiver is logged and does not end the run, so the game still exits with 0
    // where the validator gives 2.
    ASSERT_EQ(status, 0) << out;
    const test::Dump dump(dir / "d.json");
    std::vector<std::string> noReceiver;
    for (const auto& line : dump.json()["log"])
        if (line.get<std::string>().rfind("no receiver", 0) == 0) noReceiver.push_back(line);
    // Four lines for the four messages of the validator, in tap order. Lost has its own wording
    // because no object was found, while in the others the object exists and lacks the method.
    EXPECT_EQ(noReceiver,
              (std::vector<std::string>{
                  R"(no receiver for "Plya" on "click" (tap button "Typo"))",
                  R"(no receiver for "Play": no active object named "clik" (tap button "Lost"))",
                  R"(no receiver for "Stop" on "click" (button "Menu"))",
                  R"(no receiver for "Play" on "Shelf" (tap button "Mute"))",
              }));
}

}  // namespace
