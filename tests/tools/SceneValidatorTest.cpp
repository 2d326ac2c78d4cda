// The scene validator over the shipped data, and over a data folder with a broken scene.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/ScratchDir.h"

namespace {

std::pair<int, std::string> validate(const std::filesystem::path& dir) {
    const std::string command = SK_BINARY_DIR "/tools/validate-scenes " + dir.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    return {WEXITSTATUS(pclose(pipe)), out};
}

TEST(SceneValidator, EveryShippedSceneLoads) {
    const auto [status, out] = validate(SK_BINARY_DIR "/data");
    EXPECT_EQ(status, 0) << out;
}

TEST(SceneValidator, NamesBrokenAndUnlistedScenes) {
    test::ScratchDir dir;
    const auto game = dir / "game";
    std::filesystem::copy(SK_BINARY_DIR "/data", game, std::filesystem::copy_options::recursive);
    std::ofstream(game / "scenes" / "DragTest.json", std::ios::trunc)
        << R"({"objects": [{"name": "Arrow", "sprite": {"sprite": "arrowDown", "sortingOrder": "top"}}]})";
    std::ofstream(game / "scenes" / "Stray.json") << R"({"objects": []})";
    const auto [status, out] = validate(game);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find((game / "scenes" / "DragTest.json").string() +
                       ": Arrow: sprite.sortingOrder: expected an integer"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Stray.json: not listed in scenes/build.json"), std::string::npos) << out;
}

}  // namespace
