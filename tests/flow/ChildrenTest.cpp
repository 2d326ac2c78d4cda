// The children of one device, on a real settings file: each child's progress and ways of playing
// are their own, "Start again" and "Open every level" touch the child who plays, a file from
// before there were children is the first child's as it stands, and a removed child's keys stay
// gone even where an older copy of the settings still has them.

#include "flow/Children.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsRecord.h"
#include "engine/SettingsStore.h"
#include "flow/Progress.h"
#include "support/ScratchDir.h"

namespace {

using Values = std::map<std::string, int>;

// A launch of the game as far as its settings go: the store with the game's rules, and the
// children on it.
struct Launch {
    explicit Launch(const std::filesystem::path& file) : store(file, log) {
        store.setRules(game::progress::rules());
    }
    engine::Log log;
    engine::SettingsStore store;
    game::Children kids{store, log};
    int get(const std::string& key) const { return store.getInt(key); }
};

struct ChildrenTest : ::testing::Test {
    test::ScratchDir dir;
    std::filesystem::path file = dir / "settings.json";
    void write(const std::string& text) { std::ofstream(file) << text; }
};

// An older version's file: one child's levels, a star, Easy play and the grown-ups' music.
constexpr const char* kOldFile =
    R"({"Level2Lock": 1, "DoneLevel1": 1, "EasyPlay": 1, "MusicOff": 1})";

TEST_F(ChildrenTest, AnOlderFileIsTheFirstChildsAsItStands) {
    write(kOldFile);
    {
        Launch l(file);
        EXPECT_FALSE(l.kids.several());
        ASSERT_EQ(l.kids.all().size(), 1u);
        EXPECT_EQ(l.kids.now().number, 1);
        EXPECT_EQ(l.get("Level2Lock") + l.get("DoneLevel1") + l.get("EasyPlay"), 3);
        l.store.setInt("Level3Lock", 1);
    }
    // Played on with one child, the file keeps its keys where they always were.
    EXPECT_EQ(Launch(file).store.values(), (Values{{"DoneLevel1", 1},
                                                   {"EasyPlay", 1},
                                                   {"Level2Lock", 1},
                                                   {"Level3Lock", 1},
                                                   {"MusicOff", 1}}));
}

TEST_F(ChildrenTest, AFileThatLostItsListOfChildrenPlaysAsTheChildItNames) {
    write(R"({"Child": 2, "Child2:Level2Lock": 1})");
    Launch l(file);
    ASSERT_EQ(l.kids.all().size(), 1u);
    EXPECT_EQ(l.kids.now().number, 2);
    EXPECT_EQ(l.get("Level2Lock"), 1);
    EXPECT_TRUE(l.kids.add());
    EXPECT_EQ(l.kids.all().size(), 2u);
}

TEST_F(ChildrenTest, EachChildHasTheirOwnLevelsAndWaysOfPlaying) {
    write(kOldFile);
    {
        Launch l(file);
        ASSERT_TRUE(l.kids.add());
        EXPECT_TRUE(l.kids.several());
        EXPECT_EQ(l.kids.now().number, 2) << "the new child plays";
        EXPECT_NE(l.kids.all()[1].animal, l.kids.all()[0].animal);
        // A fresh start for the new child; the grown-ups' music is the device's.
        EXPECT_EQ(l.get("Level2Lock") + l.get("DoneLevel1") + l.get("EasyPlay"), 0);
        EXPECT_EQ(l.get("MusicOff"), 1);
        l.store.setInt("Level4Lock", 1);
        l.store.setInt("LessMotion", 1);
        l.kids.choose(1);
        EXPECT_EQ(l.get("Level4Lock") + l.get("LessMotion"), 0);
        EXPECT_EQ(l.get("Level2Lock") + l.get("DoneLevel1") + l.get("EasyPlay"), 3);
    }
    // As the next launch reads it: the child who played last plays, each with their own keys,
    // and the device's beside them.
    Launch l(file);
    EXPECT_EQ(l.store.values(), (Values{{"Child", 1},
                                        {"Child1:DoneLevel1", 1},
                                        {"Child1:EasyPlay", 1},
                                        {"Child1:Level2Lock", 1},
                                        {"Child2:LessMotion", 1},
                                        {"Child2:Level4Lock", 1},
                                        {"ChildAnimal1", 1},
                                        {"ChildAnimal2", 2},
                                        {"ChildNext", 3},
                                        {"MusicOff", 1}}));
    EXPECT_EQ(l.kids.now().number, 1);
    EXPECT_EQ(l.get("Level2Lock"), 1);
    l.kids.choose(2);
    EXPECT_EQ(l.get("Level4Lock") + l.get("LessMotion"), 2);
    EXPECT_EQ(l.get("Level2Lock"), 0);
}

TEST_F(ChildrenTest, StartAgainAndOpenEveryLevelTouchOnlyTheChildWhoPlays) {
    write(kOldFile);
    Launch l(file);
    ASSERT_TRUE(l.kids.add());
    game::progress::openEveryLevel(l.store);
    EXPECT_EQ(l.get("Level5Lock"), 1);
    l.kids.choose(1);
    EXPECT_EQ(l.get("Level5Lock"), 0) << "opened for the second child alone";
    game::progress::startAgain(l.store);
    EXPECT_EQ(l.get("Level2Lock") + l.get("DoneLevel1"), 0);
    EXPECT_EQ(l.get("EasyPlay"), 1) << "a way of playing is no progress";
    l.kids.choose(2);
    EXPECT_EQ(l.get("Level5Lock"), 1) << "the other child's levels stay open";
}

TEST_F(ChildrenTest, UpToFourComeAndARemovedOnesKeysStayGone) {
    Launch l(file);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(l.kids.add());
    EXPECT_FALSE(l.kids.add()) << "four at most";
    ASSERT_EQ(l.kids.all().size(), 4u);
    l.kids.choose(3);
    l.store.setInt("Level2Lock", 1);
    // Another tab of the page, still playing as the third child, opens a level after the
    // removal.
    engine::SettingsRecord other = l.store.record();
    other.values["Child3:Level3Lock"] = 1;
    other.changed["Child3:Level3Lock"] = other.newest() + 60'000;

    EXPECT_TRUE(l.kids.remove(3));
    EXPECT_EQ(l.kids.now().number, 1) << "the first other child plays";
    EXPECT_TRUE(l.kids.add());
    EXPECT_EQ(l.kids.now().number, 5) << "a removed child's number never comes back";
    EXPECT_EQ(l.get("Level2Lock"), 0);
    const engine::SettingsRecord merged =
        engine::mergeSettings(l.store.record(), other, game::progress::rules());
    for (const auto& [key, value] : merged.values)
        EXPECT_FALSE(key.starts_with("Child3:") || key == "ChildAnimal3") << key;

    for (int n : {1, 2, 4}) EXPECT_TRUE(l.kids.remove(n));
    EXPECT_FALSE(l.kids.remove(5)) << "the last child stays";
    EXPECT_FALSE(l.kids.remove(9)) << "no such child";
    EXPECT_FALSE(l.kids.several());
}

TEST_F(ChildrenTest, ThePictureOfTheChildWhoPlaysChangesToAnAnimalNoOtherHas) {
    Launch l(file);
    ASSERT_TRUE(l.kids.add());
    const int other = l.kids.all()[0].animal;
    for (int i = 0; i < 10; ++i) {
        l.kids.nextAnimal(2);
        const int animal = l.kids.now().animal;
        EXPECT_NE(animal, other);
        EXPECT_GE(animal, 1);
        EXPECT_LE(animal, static_cast<int>(game::Children::kAnimals.size()));
    }
}

}  // namespace
