// Replay scripts: what parses, and one-line errors naming the line for what does not.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Replay.h"

namespace {

engine::ReplayScript parse(const std::string& text) {
    std::istringstream in(text);
    return engine::parseReplay(in, "walk.replay");
}

TEST(Replay, ParsesEveryCommandAndSkipsComments) {
    const auto s = parse(
        "# a comment\n\nwait 0.5\nframes 3\ndown 1 -2\nmove 1.5 -2   # trailing\nup\npress Plate 1\n"
        "tap 0 0\ntap Next\ndrag -2 -1 2 -1 0.5\nkey escape\ndump out dir/s.json\nscreenshot s.png\nquit\n");
    ASSERT_EQ(s.error, "");
    using K = engine::ReplayCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : s.commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Frames, K::Down, K::Move, K::Up, K::Press, K::TapAt, K::TapName,
                                     K::Drag, K::Key, K::Dump, K::Screenshot, K::Quit}));
    EXPECT_EQ(s.commands[5].text, "Plate 1");  // names may hold spaces
    EXPECT_EQ(s.commands[10].text, "out dir/s.json");
    EXPECT_EQ(s.commands[2].line, 5);
}

TEST(Replay, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait\n", "walk.replay:1: wait takes 1 number(s)"},
        {"wait -1\n", "walk.replay:1: wait: seconds must not be negative"},
        {"frames 2.5\n", "walk.replay:1: frames takes a whole number >= 0"},
        {"# ok\ndown 1 x\n", "walk.replay:2: down: \"x\" is not a number"},
        {"up now\n", "walk.replay:1: up takes nothing"},
        {"key space\n", "walk.replay:1: key takes: escape"},
        {"dump\n", "walk.replay:1: dump takes a file name"},
        {"wait inf\n", "walk.replay:1: wait: \"inf\" is not a number"},
        {"fly 1 2\n", "walk.replay:1: unknown command \"fly\""},
    };
    for (const Case& c : cases) {
        const auto s = parse(c.text);
        EXPECT_EQ(s.error, c.error);
        EXPECT_TRUE(s.commands.empty());
    }
}

}  // namespace
