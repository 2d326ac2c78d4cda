// The game as `make install` lays it out: installed into a staging folder far from the clone,
// the binary finds its data from where it lies and plays as the build tree does, and the desktop
// finds its entry, metainfo, manual page and an icon at every size.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/SvgArt.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

class InstalledGameTest : public testing::Test {
protected:
    void SetUp() override {
        // Every rule is in the one component; naming it leaves the build's own
        // install_manifest.txt (what `make install` put where) alone.
        const test::RunResult install = test::runCommand("env DESTDIR=" + root().string() +
                                                         " " SK_CMAKE " --install " SK_BINARY_DIR
                                                         " --prefix /usr --component Unspecified");
        ASSERT_EQ(install.status, 0) << install.output;
    }
    fs::path root() const { return dir_ / "root"; }
    fs::path usr() const { return root() / "usr"; }

    // Plays the whole-game walkthrough with `binary` in `folder` (a player's folder of its own
    // inside it, named alike for both runs so the log reads alike) and returns the dump's text
    // and the last frame's picture.
    std::pair<std::string, std::string> play(const fs::path& binary, const fs::path& folder) {
        fs::create_directories(folder);
        fs::copy_file(test::replayPath("WholeGame.replay"), folder / "WholeGame.replay");
        const test::RunResult run = test::runCommand(
            "env -C " + folder.string() + " " + binary.string() +
            " --headless --data-dir player --replay WholeGame.replay --dump-state end.json"
            " --screenshot end.png");
        EXPECT_EQ(run.status, 0) << binary << ": " << run.output;
        return {test::slurp(folder / "end.json"), test::slurp(folder / "end.png")};
    }

    test::ScratchDir dir_;
};

TEST_F(InstalledGameTest, PlaysAWalkthroughToTheBuildTreesEndWithNoCloneAroundIt) {
    const auto built = play(SK_GAME_BINARY, dir_ / "built");
    const auto installed = play(usr() / "bin/sparkle-kitchen", dir_ / "installed");
    ASSERT_FALSE(built.first.empty());
    EXPECT_TRUE(built.first == installed.first) << "the end dumps differ";
    // The last frame shows the menu's words and an ad's, in the game's and the plain face.
    EXPECT_TRUE(built.second == installed.second) << "the last frames differ";
    EXPECT_EQ(test::Dump(dir_ / "installed/end.json").json()["scene"]["name"], "MainMenu");
}

TEST_F(InstalledGameTest, TheDesktopFindsTheEntryTheMetainfoTheManualAndEveryIcon) {
    const fs::path share = usr() / "share";
    for (const fs::path& file :
         {share / "applications" / SK_APP_ID ".desktop",
          share / "metainfo" / SK_APP_ID ".metainfo.xml", share / "man/man6/sparkle-kitchen.6",
          share / "doc/sparkle-kitchen/NOTICE"})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;

    const fs::path hicolor = share / "icons/hicolor";
    std::istringstream sizes(SK_ICON_SIZES);
    std::vector<int> named;
    for (int size = 0; sizes >> size;) named.push_back(size);
    ASSERT_GE(named.size(), 5u) << "the usual sizes, 16 to 512";
    for (const int size : named) {
        const std::string side = std::to_string(size);
        const fs::path png = hicolor / (side + "x" + side) / "apps" / SK_APP_ID ".png";
        SDL_Surface* icon = IMG_Load(png.c_str());
        ASSERT_NE(icon, nullptr) << png << ": " << IMG_GetError();
        EXPECT_EQ(icon->w, size) << png;
        EXPECT_EQ(icon->h, size) << png;
        SDL_FreeSurface(icon);
    }
    std::string error;
    const auto svg = platform::SvgArt::read(hicolor / "scalable/apps" / SK_APP_ID ".svg", error);
    ASSERT_TRUE(svg) << error;
    SDL_Surface* drawn = svg->rasterize(256, 256, error);
    ASSERT_NE(drawn, nullptr) << error;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    long opaque = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            opaque += static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + 4 * x + 3] == 255;
    EXPECT_GT(opaque, 256 * 256 / 4) << "the scalable icon draws its art";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(drawn);
}

}  // namespace
