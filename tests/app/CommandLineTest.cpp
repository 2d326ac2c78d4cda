// The command line: every option, and one-line messages for bad ones.

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Session.h"

namespace {

// The options stand in mixed order, with switches between those that take a value. The "-" after
// --replay must be read as its value, not as an option.
TEST(CommandLine, ReadsEveryOption) {
    const auto r = app::parseCommandLine(
        {"--headless",   "--scene",   "Level1",    "--data-dir", "/tmp/d",       "--game-data",
         "/g",           "--replay",  "-",         "--frames",   "120",          "--dt",
         "0.02",         "--seed",    "7",         "--render",   "--dump-state", "s.json",
         "--screenshot", "s.png",     "--offline", "--log",      "--mute",       "--reduced-motion",
         "--date",       "2028-02-29"});
    ASSERT_EQ(r.error, "");
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless && o.render && o.log && o.mute && o.reducedMotion);
    // The date is held as one number, year * 10000 + month * 100 + day: 20280000 + 200 + 29. 2028
    // is a leap year, so 29 February is a real day.
    EXPECT_EQ(o.date, 20280229);
    EXPECT_FALSE(o.online);
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.replay, "-");
    EXPECT_EQ(o.dumpState, "s.json");
}

TEST(CommandLine, BadOptionsGiveOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The long numbers are one above the largest allowed: 2^64 for the unsigned seed and 2^63 for
    // the signed frame count. They are whole numbers, so they get the "out of range" message
    // instead of "not a whole number". Likewise 1e39 is too big for a float, while 1e-30 is merely
    // below the 0.0001 limit and gets the "not a duration" message. 2027 is no leap year, so its
    // 29 February is refused.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number >= 0"},
        {{"--frames", "-1"}, "--frames: \"-1\" is not a whole number >= 0"},
        {{"--dt", "0"}, "--dt: \"0\" is not a duration in seconds (0.0001 <= dt <= 1)"},
        {{"--dt", "nan"}, "--dt: \"nan\" is not a duration in seconds (0.0001 <= dt <= 1)"},
        {{"--dt", "1e-30"}, "--dt: \"1e-30\" is not a duration in seconds (0.0001 <= dt <= 1)"},
        {{"--seed", "x"}, "--seed: \"x\" is not a whole number >= 0"},
        {{"--seed", "18446744073709551616"},
         "--seed: \"18446744073709551616\" is out of range (at most 18446744073709551615)"},
        {{"--frames", "9223372036854775808"},
         "--frames: \"9223372036854775808\" is out of range (at most 9223372036854775807)"},
        {{"--dt", "1e39"}, "--dt: \"1e39\" is out of range (0.0001 <= dt <= 1)"},
        {{"--date", "2027-02-29"}, "--date: \"2027-02-29\" is not a day as YYYY-MM-DD"},
        {{"--date", "2027-13-01"}, "--date: \"2027-13-01\" is not a day as YYYY-MM-DD"},
        {{"--date", "5 Jan"}, "--date: \"5 Jan\" is not a day as YYYY-MM-DD"},
        {{"--date", "2027-1-5"}, "--date: \"2027-1-5\" is not a day as YYYY-MM-DD"},
        {{"--scene"}, "--scene needs a value"},
        {{"--colour"}, "unknown option \"--colour\" (try --help)"},
    };
    // The full message is compared, so a change of wording in the parser has to be made here too.
    for (const Case& c : cases) EXPECT_EQ(app::parseCommandLine(c.args).error, c.error);
}

TEST(CommandLine, AdsTakeOneOfTheirModes) {
    // With no arguments the mode is "fill", so a run that says nothing about ads gets them served.
    EXPECT_EQ(app::parseCommandLine({}).options.ads, "fill");
    for (const char* mode : {"fill", "fail", "slow", "primary-fail", "off"})
        EXPECT_EQ(app::parseCommandLine({"--ads", mode}).options.ads, mode);
    EXPECT_EQ(app::parseCommandLine({"--ads", "lots"}).error,
              "--ads: \"lots\" is not one of fill, fail, slow, primary-fail, off");
    EXPECT_EQ(app::parseCommandLine({"--ads"}).error, "--ads needs a value");
}

// Live play asks the gate's questions from a new seed at each launch; every run that must repeat
// keeps the seed it was given (1 by default).
TEST(CommandLine, OnlyLivePlayGetsANewLaunchSeed) {
    // --headless, --replay or an explicit --seed each makes a run repeatable. --scene alone does
    // not: a game started at scene 4 is still live play.
    const struct {
        std::vector<std::string> args;
        std::optional<std::uint64_t> seed;  // none: new at each launch
    } cases[] = {
        {{"--headless"}, 1},  {{"--headless", "--seed", "7"}, 7},
        {{"--seed", "7"}, 7}, {{"--replay", "r.replay"}, 1},
        {{}, std::nullopt},   {{"--scene", "4"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto r = app::parseCommandLine(c.args);
        ASSERT_EQ(r.error, "");
        if (c.seed) {
            EXPECT_EQ(app::launchSeed(r.options), *c.seed);
        } else {
            // The same parsed options are asked twice and must give two different seeds, so the
            // new seed is made in launchSeed at each call and not stored while parsing.
            EXPECT_NE(app::launchSeed(r.options), app::launchSeed(r.options));
        }
    }
}

}  // namespace
