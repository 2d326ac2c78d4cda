// "Who is playing?" on the real game: with two children it comes before the menu, a card (or the
// action key, twice: once to see the ring) lets that child play, and the menu's own animal
// button brings it back; with one child the game opens at the menu as it always did.

#include "flow/ChildPicker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "engine/Replay.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "flow/BuildIndex.h"
#include "flow/Children.h"
#include "support/GameScene.h"
#include "support/ScratchDir.h"

namespace {

using game::BuildIndex;
using game::indexOf;

// The cat (child 1) has level 2 open; the rabbit (child 2) played last.
constexpr const char* kTwoChildren =
    R"({"Child": 2, "ChildAnimal1": 1, "ChildAnimal2": 3, "ChildNext": 3, "Child1:Level2Lock": 1})";

struct ChildPickerTest : ::testing::Test {
    test::ScratchDir dir;
    void settings(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
    static std::string opening(test::GameScene& s, BuildIndex asked) {
        return app::openingScene(*s.t, *s.t->scenes().entry(indexOf(asked))).name;
    }
    static void keys(test::GameScene& s, const std::string& lines) {
        std::istringstream in(lines);
        const engine::ReplayScript script = engine::parseReplay(in, "keys");
        engine::ReplayPlayer player(
            *s.t, {.runFrame = [&s] { return s.t.frames(1), true; }, .dump = {}, .screenshot = {}});
        EXPECT_EQ(player.play(script, "keys"), "");
    }
    static int playing(test::GameScene& s) { return game::Children::of(*s.t)->now().number; }
};

TEST_F(ChildPickerTest, OneChildOpensAtTheMenuWithNoAnimalButton) {
    settings(R"({"Level2Lock": 1})");
    test::GameScene s(indexOf(BuildIndex::MainMenu), dir);
    EXPECT_EQ(opening(s, BuildIndex::MainMenu), "MainMenu");
    EXPECT_EQ(opening(s, BuildIndex::LevelSelection), "Selection");
    s.t.seconds(0.5);
    EXPECT_EQ(s.t->find(game::ChildPicker::kMenuButton), nullptr);
}

TEST_F(ChildPickerTest, ACardLetsItsChildPlayAndTheMenuAsksAgain) {
    settings(kTwoChildren);
    test::GameScene s(indexOf(BuildIndex::ChildPicker), dir);
    EXPECT_EQ(opening(s, BuildIndex::MainMenu), "Picker");
    EXPECT_EQ(opening(s, BuildIndex::PlateWashing), "Level1") << "only the menu is asked for";
    s.t.seconds(0.5);
    EXPECT_EQ(s.t->find("PickChild3"), nullptr);
    EXPECT_EQ(s.t->find("PickChild2Animal")->image->sprite, "rabbitFace");
    s.tap("PickChild1");
    s.t.seconds(1.0);
    EXPECT_EQ(s.t->scenes().activeName(), "MainMenu");
    EXPECT_EQ(playing(s), 1);
    EXPECT_EQ(s.t->settings().getInt("Level2Lock"), 1);
    EXPECT_EQ(s.t->find("ChildButtonAnimal")->image->sprite, "catFace");
    s.tap(game::ChildPicker::kMenuButton);
    s.t.seconds(1.0);
    EXPECT_EQ(s.t->scenes().activeName(), "Picker");
}

TEST_F(ChildPickerTest, TheActionKeyShowsTheRingOnWhoPlayedLastThenPicksThem) {
    settings(kTwoChildren);
    test::GameScene s(indexOf(BuildIndex::ChildPicker), dir);
    s.t.seconds(0.5);
    keys(s, "key space\nwait 0.5\n");
    EXPECT_EQ(s.t->scenes().activeName(), "Picker") << "the first press shows the ring";
    keys(s, "key left\nwait 0.2\nkey space\nwait 1.0\n");
    EXPECT_EQ(s.t->scenes().activeName(), "MainMenu");
    EXPECT_EQ(playing(s), 1);
}

}  // namespace
