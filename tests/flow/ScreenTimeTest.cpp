// The daily screen-time limit on the real game: at the limit the scene in hand ends at its
// "Next" (or two minutes later at most) in the rest scene; the game opens there again the same
// day, a clock set back grants nothing, a new day starts at zero, and a grown-up at the gate
// lets play go on.

#include "flow/ScreenTime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/Replay.h"
#include "engine/SettingsStore.h"
#include "flow/GameManager.h"
#include "flow/ParentGate.h"
#include "support/GameRun.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"
#include "support/ScratchDir.h"

namespace {

constexpr int kLevel1 = 4;

struct ScreenTimeTest : ::testing::Test {
    /// Level 1 with a ten-minute limit on a day of its own.
    static void limit(test::GameScene& s, int minutes = 10) {
        s.t->app().setCalendar([] { return 20270105; });
        game::ScreenTime::of(*s.t)->setDailyMinutes(minutes);
    }
    static void keys(test::GameScene& s, int presses) {
        std::istringstream in("key space\nwait 0.5\n");
        const engine::ReplayScript script = engine::parseReplay(in, "keys");
        engine::ReplayPlayer player(
            *s.t, {.runFrame = [&s] { return s.t.frames(1), true; }, .dump = {}, .screenshot = {}});
        for (int i = 0; i < presses && s.t->scenes().activeName() == "Level1"; ++i)
            player.play(script, "keys");
    }
    static std::string scene(test::GameScene& s) { return s.t->scenes().activeName(); }
};

// Ten minutes go by while the child plays level 1: it is played to its "Next", which stores
// what it stores and opens the rest instead of the next scene.
TEST_F(ScreenTimeTest, AtTheLimitTheChoreInHandEndsAtItsNextInTheRestScene) {
    test::GameScene s{kLevel1};
    limit(s);
    s.t.seconds(595.0);
    keys(s, 20);  // the limit passes while the first plate is washed
    ASSERT_GT(game::ScreenTime::of(*s.t)->playedToday(), 600.0);
    EXPECT_EQ(scene(s), "Level1");
    keys(s, 200);
    s.t.frames(2);
    EXPECT_EQ(scene(s), "Rest");
    EXPECT_EQ(game::GameManager::Instance(*s.t).sceneNumber, 5);  // its "Next" was pressed
    EXPECT_EQ(s.t->settings().getInt(game::ScreenTime::kDayKey), 20270105);
    EXPECT_GE(s.t->settings().getInt(game::ScreenTime::kSecondsKey), 600);
    // Resting is not playing.
    const double rested = game::ScreenTime::of(*s.t)->playedToday();
    s.t.seconds(60.0);
    EXPECT_EQ(game::ScreenTime::of(*s.t)->playedToday(), rested);
    EXPECT_EQ(scene(s), "Rest");
}

TEST_F(ScreenTimeTest, ASceneLeftAloneEndsTwoMinutesAfterTheLimit) {
    test::GameScene s{kLevel1};
    limit(s);
    s.t.seconds(600.0 + game::ScreenTime::kGraceSeconds - 0.1);
    EXPECT_EQ(scene(s), "Level1");
    s.t.seconds(0.2);
    EXPECT_EQ(scene(s), "Rest");
}

TEST_F(ScreenTimeTest, AGrownUpAtTheGateLetsPlayGoOnAndANewDayWakesTheKitchen) {
    for (const bool grownUp : {true, false}) {
        SCOPED_TRACE(grownUp ? "a grown-up" : "a new day");
        test::GameScene s{kLevel1};
        int today = 20270105;
        s.t->app().setCalendar([&today] { return today; });
        game::ScreenTime::of(*s.t)->setDailyMinutes(10);
        s.t.seconds(600.0 + game::ScreenTime::kGraceSeconds + 0.1);
        ASSERT_EQ(scene(s), "Rest");
        if (grownUp) {
            s.tap("RestGrownUp");
            ASSERT_NE(game::ParentGate::shown(*s.t), nullptr);
            test::passGate(s);
        } else {
            today = 20270106;
        }
        s.t.seconds(5.0);
        EXPECT_EQ(scene(s), "MainMenu");
        EXPECT_LT(game::ScreenTime::of(*s.t)->playedToday(), 10.0);
    }
}

// The game opens as the kept count and the day say; each row is a launch of the binary.
TEST_F(ScreenTimeTest, TheRestStaysTheSameDayAndGoesTheNextOneWhateverTheClockSays) {
    struct Case {
        const char* what;
        const char* settings;
        const char* date;
        const char* opens;
        int day;      // the day kept after the launch
        int seconds;  // and its count
    };
    const Case cases[] = {
        {"the same day", R"({"DailyMinutes": 10, "PlayDay": 20270105, "PlaySeconds": 600})",
         "2027-01-05", "Rest", 20270105, 600},
        {"a clock set back", R"({"DailyMinutes": 10, "PlayDay": 20270105, "PlaySeconds": 600})",
         "2027-01-04", "Rest", 20270105, 600},
        {"the next day", R"({"DailyMinutes": 10, "PlayDay": 20270105, "PlaySeconds": 600})",
         "2027-01-06", "MainMenu", 20270106, 0},
        {"a longer limit", R"({"DailyMinutes": 20, "PlayDay": 20270105, "PlaySeconds": 600})",
         "2027-01-05", "MainMenu", 20270105, 600},
        {"no limit", R"({"PlayDay": 20270105, "PlaySeconds": 9000})", "2027-01-05", "MainMenu",
         20270105, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDir dir;
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "settings.json") << c.settings;
        const auto r = test::runGame("--data-dir " + (dir / "data").string() + " --date " + c.date +
                                     " --frames 3 --dump-state " + (dir / "end.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        const test::Dump dump(dir / "end.json");
        EXPECT_EQ(dump.json()["scene"]["name"], c.opens);
        EXPECT_EQ(dump.json()["settings"][game::ScreenTime::kDayKey], c.day);
        EXPECT_EQ(dump.json()["settings"][game::ScreenTime::kSecondsKey], c.seconds);
    }
}

}  // namespace
