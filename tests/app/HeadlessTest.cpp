// The headless runner end to end: the real binary, real data, replays, dumps and exit statuses.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

using test::runGame;
using test::slurp;

// Runs the built game as a separate process and judges it from outside, by its exit status, its
// printed output and the files it leaves. The tests share nothing but this replay path: each makes
// its own scratch folder and points --data-dir into it, so settings and logs from one test cannot
// reach another. Where a test needs damaged or different game data, it first copies the build's
// data folder and passes the copy with --game-data, leaving the build's own data as it was. Status
// 0 stands for a finished run, 1 for an output that could not be written and 2 for input the game
// refuses or cannot use.
const std::string kReplay = SK_SOURCE_DIR "/tests/replays/drag-pulse.replay";

// The three runs share one data folder, so the second and third also show that whatever an earlier
// run left there does not change the dump.
TEST(Headless, TheSameReplayAndSeedGiveTheSameDumpByteForByte) {
    test::ScratchDir dir;
    // The third run also draws every frame: drawing must not change what happens.
    for (const char* name : {"a.json", "b.json", "c.json"}) {
        const std::string render = std::string(name) == "c.json" ? " --render" : "";
        const auto r =
            runGame("--scene DragTest --data-dir " + (dir / "data").string() + " --replay " +
                    kReplay + " --dump-state " + (dir / name).string() + render);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    // The dumps are compared as raw text, not as parsed JSON, so a change in key order or number
    // formatting fails here as well as a change in values.
    const std::string a = slurp(dir / "a.json");
    EXPECT_EQ(a, slurp(dir / "b.json"));
    EXPECT_EQ(a, slurp(dir / "c.json"));
    const auto dump = nlohmann::json::parse(a);
    EXPECT_EQ(dump["scene"]["name"], "DragTest");
    for (const auto& o : dump["objects"]) {
        if (o["name"] != "Plate") continue;
        // The dump holds the position as JSON numbers, so the x value is compared within a
        // ten-thousandth instead of exactly.
        EXPECT_NEAR(o["position"][0].get<float>(), 1.5f,
                    1e-4f);         // dragged to the sink and left there
        EXPECT_EQ(o["tweens"], 1);  // still pulsing
        EXPECT_EQ(o["behaviours"], (nlohmann::json{"Drag", "ScaleBtnEffect"}));
    }
}

TEST(Headless, WritesAScreenshotAndEndsCleanlyWhileMusicPlays) {
    test::ScratchDir dir;
    // The screenshot and the dump lie beside the data folder, not inside it, where the game keeps
    // files of its own.
    const auto shot = dir / "gallery.png";
    const auto r =
        runGame("--scene Gallery --frames 10 --data-dir " + (dir / "data").string() +
                " --screenshot " + shot.string() + " --dump-state " + (dir / "dump.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string png = slurp(shot);
    // This has to be an ASSERT: the signature check below takes a substring from offset 1, which
    // throws if the file came back empty.
    ASSERT_GT(png.size(), 1000u);
    // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison
    // skips offset 0 and takes the next three.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Starts false, so the test also fails when the dump has no object named BgS, and not only
    // when its music has stopped.
    bool musicPlaying = false;
    const auto dump = nlohmann::json::parse(slurp(dir / "dump.json"));
    for (const auto& o : dump["objects"])
        if (o["name"] == "BgS") musicPlaying = o["audio"]["playing"];
    EXPECT_TRUE(musicPlaying);
}

TEST(Headless, BadInputGivesOneLineAndStatusTwo) {
    test::ScratchDir dir;
    std::ofstream(dir / "bad.replay") << "wait 1\ndrag 1 2 3\n";
    std::ofstream(dir / "ghost.replay") << "press Ghost\n";
    struct Case {
        std::string args;
        std::string message;
    };
    // The messages are compared whole, final newline included, so an extra line or a changed word
    // fails the case. In the stdin case the "<" is for the shell, which hands the game a directory
    // as its standard input. /dev/zero gives zero bytes without end and never a newline, so only
    // the 4096-byte limit on a line lets that run finish. The noisy case expects the control bytes
    // spelled out as the visible text \x1b and \x07, so they never reach a terminal raw.
    const Case cases[] = {
        {"--frames ten", "sparkle-kitchen: --frames: \"ten\" is not a whole number >= 0\n"},
        {"--scene Nowhere", "sparkle-kitchen: --scene: no scene \"Nowhere\" in the build list\n"},
        {"--scene DragTest --replay " + (dir / "bad.replay").string(),
         "sparkle-kitchen: " + (dir / "bad.replay").string() + ":2: drag takes 5 number(s)\n"},
        {"--scene DragTest --replay " + (dir / "ghost.replay").string(),
         "sparkle-kitchen: " + (dir / "ghost.replay").string() +
             ":1: press: no active object named \"Ghost\"\n"},
        {"--scene DragTest --replay " + (dir / "none.replay").string(),
         "sparkle-kitchen: " + (dir / "none.replay").string() + ": cannot open the replay\n"},
        // Replays that are not files, that never end a line, or that echo control bytes.
        {"--scene DragTest --replay " + dir.path().string(),
         "sparkle-kitchen: " + dir.path().string() +
             ": cannot read the replay (it is a directory)\n"},
        {"--scene DragTest --replay - < " + dir.path().string(),
         "sparkle-kitchen: <stdin>: cannot read the replay (it is a directory)\n"},
        {"--scene DragTest --replay /dev/zero",
         "sparkle-kitchen: /dev/zero:1: line longer than 4096 bytes\n"},
        {"--scene DragTest --replay " + (dir / "noisy.replay").string(),
         "sparkle-kitchen: " + (dir / "noisy.replay").string() +
             ":1: press: no active object named \"\\x1b]0;pwned\\x07\"\n"},
        {"--scene DragTest --replay " + (dir / "long.replay").string(),
         "sparkle-kitchen: " + (dir / "long.replay").string() +
             ":1: wait: seconds must be from 0 to 3600\n"},
    };
    // These two files can be written after the table because the table holds only their paths;
    // nothing opens them until the loop below starts the game.
    std::ofstream(dir / "noisy.replay") << "press \x1b]0;pwned\x07\n";
    // The value is just below the largest finite float, about 3.4028e38, so it can be read as a
    // number and has to be turned down by the range check of 0 to 3600.
    std::ofstream(dir / "long.replay") << "wait 3.4e38\n";
    for (const Case& c : cases) {
        // The case's arguments come last because one of them ends in a shell redirection.
        const auto r = runGame("--data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.output, c.message);
    }
}

// Every way of asking for an output, into everything an output cannot be written to: each ends
// the run with status 1 and one line; a pipe is refused at once rather than waited on.
TEST(Headless, AnOutputThatCannotBeWrittenEndsTheRunWithStatusOne) {
    test::ScratchDir dir;
    const auto pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Each row gives the place to write to and the reason expected in the brackets of the message.
    // /dev/full is refused for being a device, so its reason is not a failed write. "File too
    // large" is the system's text for a write past a file size limit; the small fileBlocks value
    // in that row brings it about, so no disk has to be filled.
    const struct {
        const char* what;
        std::string file;
        std::string why;
        long fileBlocks;
    } targets[] = {
        {"a pipe nobody reads", pipe.string(), "it is a pipe, not a regular file", -1},
        {"a device", "/dev/full", "it is a device, not a regular file", -1},
        {"a missing folder", (dir / "no" / "such" / "out").string(), "no such folder", -1},
        {"a full disk", (dir / "out").string(), "File too large", 2},
    };
    // In each row exactly one of option and line is set, and the loop branches on which. With four
    // targets this makes sixteen runs.
    const struct {
        const char* what;
        const char* option;  // else a replay line
        const char* line;
    } ways[] = {
        {"the state dump", "--dump-state", nullptr},
        {"the screenshot", "--screenshot", nullptr},
        {"the state dump", nullptr, "dump"},
        {"the screenshot", nullptr, "screenshot"},
    };
    for (const auto& target : targets) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(target.what) + ", " + (way.option ? way.option : way.line));
            std::string args = "--scene DragTest --data-dir " + (dir / "data").string();
            std::string where;
            if (way.option != nullptr) {
                args += " --frames 2 " + std::string(way.option) + " " + target.file;
            } else {
                const auto replay = dir / "out.replay";
                // The same replay file is used again for each target, so it is truncated to drop
                // the command written before.
                std::ofstream(replay, std::ios::trunc) << "frames 2\n"
                                                       << way.line << " " << target.file << "\n";
                args += " --replay " + replay.string();
                where = replay.string() + ":2: ";
            }
            // Designated initializers set only the limits this test cares about. fileBlocks is 2
            // for the full disk row and -1 for the others.
            const auto r = runGame(args, {.seconds = 20, .fileBlocks = target.fileBlocks});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.output, "sparkle-kitchen: " + where + target.file + ": cannot write " +
                                    way.what + " (" + target.why + ")\n");
        }
    }
}

// The game's own files in the player's folder are never an output, whatever path names them;
// the run is refused before it starts, and the file is left as it was.
TEST(Headless, AnOutputNamingOneOfTheGamesOwnFilesIsRefusedBeforeTheRun) {
    test::ScratchDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // Valid settings with one entry, so that a dump or a screenshot written over them would show
    // in the comparison after each run.
    const std::string kept = R"({"Level2Lock": 1})";
    std::ofstream(data / "settings.json") << kept;
    std::filesystem::create_symlink(data / "settings.json", dir / "link.json");
    // A hard link has a path of its own with nothing in it that leads back to the data folder.
    // Resolving symbolic links and ".." is not enough to recognise it; the game has to see that
    // both names are the same file.
    std::filesystem::create_hard_link(data / "settings.json", dir / "hard.json");
    // The first four rows reach one settings file by different names: directly, through "..",
    // through a symbolic link and through a hard link. The test itself creates neither the rotated
    // log nor the events file, so those two must be refused by where they would lie.
    const struct {
        std::string file;
        const char* what;
    } files[] = {
        {(data / "settings.json").string(), "settings file"},
        {(dir / "data" / ".." / "data" / "settings.json").string(), "settings file"},
        {(dir / "link.json").string(), "settings file"},
        {(dir / "hard.json").string(), "settings file"},
        {(data / "sparkle-kitchen.log.1").string(), "log file"},
        {(data / "analytics.jsonl").string(), "analytics events file"},
    };
    for (const auto& f : files) {
        for (const bool inReplay : {false, true}) {
            SCOPED_TRACE(f.file + (inReplay ? " in a replay" : " on the command line"));
            std::string args = "--scene DragTest --data-dir " + data.string();
            // A refusal names the option or the replay command that asked for the output, so the
            // two ways expect different prefixes.
            std::string where = "--screenshot: ";
            if (inReplay) {
                // The replay ends without a newline, so this also needs the last, unfinished line
                // to be taken as a command.
                std::ofstream(dir / "own.replay", std::ios::trunc) << "frames 1\ndump " << f.file;
                args += " --replay " + (dir / "own.replay").string();
                where = (dir / "own.replay").string() + ":2: dump: ";
            } else {
                args += " --screenshot " + f.file;
            }
            const auto r = runGame(args);
            // Status 2, not the 1 of an output that fails while being written: naming one of these
            // files counts as bad input.
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.output, "sparkle-kitchen: " + where + f.file + " is the game's own " +
                                    f.what + " in the player's folder; name another file\n");
            // Checked after every run, as a write through either link would land in this same
            // file.
            EXPECT_EQ(slurp(data / "settings.json"), kept);
        }
    }
}

TEST(Headless, ABrokenSceneIsNotStartedAndSaysWhy) {
    test::ScratchDir dir;
    const auto game = dir / "game";
    // The target folder does not exist yet, so the copy makes it and puts the contents straight
    // into it: the scenes end up in game/scenes, not in game/data/scenes.
    std::filesystem::copy(SK_BINARY_DIR "/data", game, std::filesystem::copy_options::recursive);
    // The scene is valid JSON and only the sprite name is wrong, one letter short of "plate". The
    // message must therefore lead to the object and field and not to a line and column.
    std::ofstream(game / "scenes" / "DragTest.json", std::ios::trunc)
        << R"({"objects": [{"name": "Plate", "sprite": {"sprite": "plat"}}]})";
    // Standard error is joined to standard output because popen passes on only the latter, and the
    // reason could otherwise be missed.
    const std::string command = std::string(SK_GAME_BINARY) +
                                " --headless --scene DragTest --game-data " + game.string() +
                                " --data-dir " + (dir / "data").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char line[512] = {};
    // fgets stops after the first newline and keeps it, which is why the expected text below ends
    // in one. It is an ASSERT because line would have nothing to compare if the run printed
    // nothing.
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    // pclose waits for the game to end and returns its wait status, from which WEXITSTATUS takes
    // the exit code.
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 2);
    EXPECT_EQ(std::string(line),
              "sparkle-kitchen: " + (game / "scenes" / "DragTest.json").string() +
                  ": Plate: sprite.sprite: no sprite named \"plat\" in scene DragTest\n");
}

TEST(Headless, ARunEndedByASceneThatCannotOpenStillDumpsTheStateItEndedIn) {
    test::ScratchDir dir;
    const auto game = dir / "game";
    std::filesystem::copy(SK_BINARY_DIR "/data", game, std::filesystem::copy_options::recursive);
    // A scene whose button leaves for the loading scene, which is broken.
    std::ofstream(game / "scenes" / "Leaving.json") << R"({"objects": [
        {"name": "Level5", "behaviours": [{"class": "Level5"}]},
        {"name": "Home", "sprite": {"sprite": "home"},
         "tapButton": {"enabled": true, "message": "clickHome", "target": "Level5"}}]})";
    // Only the start scene and the scene to fail are listed. The indexes matter: the run starts
    // with --scene 12, and 3 is the number the game itself asks for on leaving.
    std::ofstream(game / "scenes" / "build.json", std::ios::trunc)
        << R"({"scenes": [{"index": 12, "name": "Leaving", "file": "Leaving.json"},
                         {"index": 3, "name": "Broken", "file": "Broken.json"}]})";
    // The first two frames let the scene settle before the tap, and the wait gives the run time to
    // reach the scene change.
    std::ofstream(dir / "leave.replay") << "frames 2\ntap Home\nwait 1\n";
    // A byte that is not UTF-8 ends up quoted in the reason, which the dump must still carry.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"objects": [{"name": "Bar", "tag": 3}]})", "Broken.json: Bar: tag"},
        {"{\"objects\": [{\"name\": \"B\xff\"}]}",
         "Broken.json:1:25: not valid JSON (syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte; last read: '\"B\\xff'"},
    };
    for (const auto& [scene, reason] : broken) {
        SCOPED_TRACE(reason);
        std::ofstream(game / "scenes" / "Broken.json", std::ios::trunc) << scene;
        const auto r =
            runGame("--scene 12 --game-data " + game.string() + " --replay " +
                    (dir / "leave.replay").string() + " --data-dir " + (dir / "data").string() +
                    " --dump-state " + (dir / "dump.json").string());
        // The run fails with status 2 and yet must have written its dump, which is read next.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(reason), std::string::npos) << r.output;
        const test::Dump dump(dir / "dump.json");
        EXPECT_EQ(dump.gameManager()["sceneNumber"], 0) << "what the failed scene was asked for";
        // The scene named in the dump is the one that failed to open, not Leaving, where the run
        // began.
        EXPECT_EQ(dump.json()["scene"]["name"], "Broken");
        // The reason has to be the last log line, so nothing may be logged after the failure that
        // ended the run.
        const std::string last = dump.json()["log"].back();
        EXPECT_NE(last.find(reason), std::string::npos) << last;
    }
}

// The player's data folder may hold anything: a pipe where the log or the events file should be
// would hold the start forever if it were opened as a file; it is refused, said once, and the
// game runs.
// Nothing found in the place of the log or the events file holds the start or takes the game's
// lines: a pipe, a directory, or a symbolic link to a file elsewhere, which is left untouched.
TEST(Headless, NothingInThePlayersFolderHoldsTheStart) {
    // What is put in the place of the game's file. Each is paired with both the log and the events
    // file below, six cases in all.
    enum class Stand { pipe, directory, link };
    const struct {
        const char* file;
        Stand stand;
        const char* report;
    } cases[] = {
        {"sparkle-kitchen.log", Stand::pipe, "log: not using log file "},
        {"sparkle-kitchen.log", Stand::directory, "log: not using log file "},
        {"sparkle-kitchen.log", Stand::link, "log: not using log file "},
        {"analytics.jsonl", Stand::pipe, "Analytics: "},
        {"analytics.jsonl", Stand::directory, "Analytics: "},
        {"analytics.jsonl", Stand::link, "Analytics: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as a " +
                     (c.stand == Stand::pipe        ? "pipe"
                      : c.stand == Stand::directory ? "directory"
                                                    : "link"));
        // A new folder for each case, so that a pipe or link from one does not stand in the way of
        // the next.
        test::ScratchDir dir;
        const auto data = dir / "data";
        std::filesystem::create_directories(data);
        const auto file = data / c.file;
        const auto elsewhere = dir / "precious.txt";
        // Written for every case, though only the link leads to it. Its text is compared at the
        // end, so a game that appended to the link's target would be caught.
        std::ofstream(elsewhere) << "a grown-up's notes\n";
        switch (c.stand) {
            case Stand::pipe:
                ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
                break;
            case Stand::directory:
                std::filesystem::create_directory(file);
                break;
            case Stand::link:
                std::filesystem::create_symlink(elsewhere, file);
                break;
        }
        const auto r = runGame("--scene 0 --frames 60 --data-dir " + data.string() +
                               " --dump-state " + (dir / "dump.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        const test::Dump dump(dir / "dump.json");
        // Counts the log lines that begin with the report and the full path. Exactly one is
        // wanted: none would hide the problem from the player, and one for each attempted write
        // would flood the log over sixty frames.
        int reports = 0;
        for (const std::string line : dump.json()["log"])
            reports += line.rfind(c.report + file.string(), 0) == 0;
        EXPECT_EQ(reports, 1) << dump.json()["log"];
        // Only a blocked events file makes analytics unavailable. A blocked log must leave it
        // ready, so one refusal does not spread to the other.
        EXPECT_EQ(dump.json()["analyticsState"]["state"],
                  std::string(c.file) == "analytics.jsonl" ? "unavailable" : "ready");
        EXPECT_EQ(slurp(elsewhere), "a grown-up's notes\n");
    }
}

// A data folder whose name is not UTF-8 appears in log lines; the dump still carries them.
TEST(Headless, ADataFolderWhoseNameIsNotUtf8StillGetsItsDump) {
    test::ScratchDir dir;
    // The byte 0xE9 would open a three-byte sequence in UTF-8, and here nothing follows it before
    // the path separator, so the name is not valid text.
    const auto data = dir / "caf\xe9";
    std::filesystem::create_directories(data);
    // The settings stop after a comma, which forces a log line that quotes the folder's path. The
    // finished entry before the cut must still be kept.
    std::ofstream(data / "settings.json") << R"({"Level2Lock": 1,)";
    const auto r = runGame("--scene DragTest --data-dir " + data.string() + " --dump-state " +
                           (dir / "dump.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const test::Dump dump(dir / "dump.json");
    const std::string report = dump.json()["log"][0];
    // The path is expected with the bad byte spelled out as a backslash, x, e and 9. Searching
    // backwards from position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(report.rfind("settings: " + (dir / "caf\\xe9").string() + "/settings.json:1:", 0), 0u)
        << report;
    EXPECT_EQ(dump.json()["settings"], (nlohmann::json{{"Level2Lock", 1}}));
}

TEST(Headless, EveryDataFileThatCannotBeReadIsBadInputNamedInOneLine) {
    test::ScratchDir dir;
    const auto game = dir / "game";
    std::filesystem::copy(SK_BINARY_DIR "/data", game, std::filesystem::copy_options::recursive);
    // One way to spoil a file. The lambdas below capture nothing, so they convert to plain
    // function pointers. An ASSERT inside one returns from that lambda only and does not stop the
    // test's loop.
    struct Damage {
        const char* what;
        void (*apply)(const std::filesystem::path&);
        const char* problem;
    };
    const Damage damages[] = {
        {"a number beyond a double",
         [](const auto& f) { std::ofstream(f) << R"({"x": [1, 1e400]})"; },
         ":1:15: not valid JSON (number overflow parsing '1e400')"},
        {"cut off", [](const auto& f) { std::ofstream(f) << "{\"x\":\n  [1, "; },
         ":2:7: not valid JSON (syntax error while parsing value"},
        {"a directory", [](const auto& f) { std::filesystem::create_directory(f); },
         ": cannot be read (it is a directory)"},
        {"a pipe", [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         ": cannot be read (it is a pipe)"},
    };
    for (const char* name : {"scenes/build.json", "scenes/DragTest.json", "sounds.json",
                             "particles.json", "ads.json"}) {
        const auto file = game / name;
        // The good file waits outside the game folder while its name is taken by each kind of
        // damage in turn: five names and four kinds make twenty runs.
        const auto kept = dir / "kept";
        std::filesystem::rename(file, kept);
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(name) + " holding " + d.what);
            d.apply(file);
            const auto r = runGame("--scene DragTest --game-data " + game.string() +
                                   " --data-dir " + (dir / "data").string());
            // Clears the place for the next damage whatever kind it was, since remove_all takes
            // files, pipes and directories alike. It comes before the checks, which need only the
            // run's result.
            std::filesystem::remove_all(file);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.output.rfind("sparkle-kitchen: " + file.string() + d.problem, 0), 0u)
                << r.output;
            // One newline in the whole output means one line: a single bad file must not set off
            // further messages.
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        }
        // Put back before the next name, so that in each run only the file under test is damaged.
        std::filesystem::rename(kept, file);
    }
}

TEST(Headless, ADamagedSettingsFileIsSetAsideReportedInTheLogAndTheRunGoesOn) {
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path&);
        // What the game should save from the damage. The JSON library turns a list of pairs that
        // begin with strings into an object, which is how the rows below write it.
        nlohmann::json kept;
    };
    // Entries that can be read survive. The cut-off text keeps its two finished entries and loses
    // the third, whose name is broken off. The oversized number loses only its own entry, and the
    // one after it is still found. A directory or a pipe has nothing to save, so an empty object
    // is expected, not null.
    const Case cases[] = {
        {"cut off mid-write",
         [](const auto& f) { std::ofstream(f) << R"({"Level2Lock": 1, "Level3Lock": 1, "Lev)"; },
         {{"Level2Lock", 1}, {"Level3Lock", 1}}},
        {"a number beyond a double",
         [](const auto& f) { std::ofstream(f) << R"({"level1": 1e400, "Level2Lock": 1})"; },
         {{"Level2Lock", 1}}},
        {"a directory", [](const auto& f) { std::filesystem::create_directory(f); },
         nlohmann::json::object()},
        // Opening a pipe for reading waits for a writer: the start must not.
        {"a pipe", [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         nlohmann::json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDir dir;
        const auto data = dir / "data";
        std::filesystem::create_directories(data);
        c.damage(data / "settings.json");
        const auto r = runGame("--scene DragTest --log --data-dir " + data.string() +
                               " --dump-state " + (dir / "dump.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        const test::Dump dump(dir / "dump.json");
        EXPECT_EQ(dump.json()["settings"], c.kept);
        // The one report reaches the dump, stderr (--log) and the log file alike.
        ASSERT_FALSE(dump.json()["log"].empty());
        const std::string report = dump.json()["log"][0];
        EXPECT_EQ(report.rfind("settings: " + (data / "settings.json").string(), 0), 0u) << report;
        // The newline is part of the search, so the report must stand at the end of its line with
        // nothing added.
        EXPECT_NE(r.output.find(report + "\n"), std::string::npos) << r.output;
        // The log file must begin with the same report, so the log is already in use when the
        // settings are read.
        EXPECT_EQ(slurp(data / "sparkle-kitchen.log").rfind(report + "\n", 0), 0u);
        // The damaged original must be kept under a new name, exactly once, and not deleted. The
        // text after "corrupt-" is left open, so only the beginning of the name is matched.
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(data))
            if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1);
        // The usual name must hold a good file with the saved entries after the run, so the next
        // start has nothing to repair.
        EXPECT_EQ(nlohmann::json::parse(slurp(data / "settings.json")), c.kept);
    }
}

TEST(Headless, ARequestForASceneNotInTheBuildListIsLoggedAndTheRunGoesOn) {
    test::ScratchDir dir;
    const auto game = dir / "game";
    std::filesystem::copy(SK_BINARY_DIR "/data", game, std::filesystem::copy_options::recursive);
    // The list has Door alone. Any other index is therefore missing from the list, unlike the
    // broken scene in the test above, which is listed but does not open and ends its run with
    // status 2.
    std::ofstream(game / "scenes" / "build.json", std::ios::trunc)
        << R"({"scenes": [{"index": 0, "name": "Door", "file": "Door.json"}]})";
    // The button is its own target: tapping Go calls the method on the behaviour of the same
    // object, with 5 as the scene asked for.
    std::ofstream(game / "scenes" / "Door.json")
        << R"({"objects": [{"name": "Go", "ui": {"size": [2, 2]}, "behaviours": [{"class": "NextSceneCalling"}],
             "button": {"onClick": [{"target": "Go", "method": "CallingFromSelectionScene", "arg": 5}]}}]})";
    std::ofstream(dir / "go.replay") << "tap Go\nframes 3\n";
    const std::string command = std::string(SK_GAME_BINARY) + " --headless --game-data " +
                                game.string() + " --data-dir " + (dir / "data").string() +
                                " --replay " + (dir / "go.replay").string() + " --dump-state " +
                                (dir / "dump.json").string() + " 2>&1";
    // std::system returns a wait status like pclose, so the exit code has to be taken out of it.
    // Status 0 shows that the failed request did not end the run.
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    const auto dump = nlohmann::json::parse(slurp(dir / "dump.json"));
    EXPECT_EQ(dump["scene"]["name"], "Door") << "the current scene goes on";
    // The number asked for, 5, is remembered even though the load fails. The log line below names
    // index 3 instead, because the game first goes to that scene and it is the one not found.
    EXPECT_EQ(dump["gameManager"]["sceneNumber"], 5);
    EXPECT_EQ(dump["log"].back(), "scene load failed: no scene with build index 3");
}

}  // namespace
