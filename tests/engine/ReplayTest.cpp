// Replay scripts: what parses, and one-line errors naming the line for what does not.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "engine/Replay.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

// The name given here is the prefix of each error, as in "walk.replay:2: ...".
engine::ReplayScript parse(const std::string& text) {
    std::istringstream in(text);
    return engine::parseReplay(in, "walk.replay");
}

TEST(Replay, ParsesEveryCommandAndSkipsComments) {
    const auto s = parse(
        "# a comment\n\nwait 0.5\nframes 3\ndown 1 -2\nmove 1.5 -2   # trailing\nup\npress Plate "
        "1\n"
        "tap 0 0\ntap Next\ndrag -2 -1 2 -1 0.5\nkey escape\ndump out dir/s.json\nscreenshot "
        "s.png\nquit\npad a\n");
    // An assert, because the checks below index into the commands, which a failed parse leaves
    // empty.
    ASSERT_EQ(s.error, "");
    using K = engine::ReplayCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : s.commands) kinds.push_back(c.kind);
    // The same word "tap" gives two kinds: two numbers make it a point, anything like "Next" a
    // name.
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Frames, K::Down, K::Move, K::Up, K::Press,
                                     K::TapAt, K::TapName, K::Drag, K::Key, K::Dump, K::Screenshot,
                                     K::Quit, K::Pad}));
    EXPECT_EQ(s.commands[5].text, "Plate 1");  // names may hold spaces
    EXPECT_EQ(s.commands[10].text, "out dir/s.json");
    // Comments and blank lines yield no command but still count as lines: the comment is 1, the
    // blank 2, wait 3, frames 4 and down 5.
    EXPECT_EQ(s.commands[2].line, 5);
}

TEST(Replay, AByteOrderMarkWindowsLineEndsAndAMissingLastNewlineAreAccepted) {
    const auto s = parse("\xEF\xBB\xBFwait 0.5\r\ntap Plate\r\nup");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_FLOAT_EQ(s.commands[0].seconds, 0.5f);
    // The carriage return is not part of the name; left in, it would make the text differ from the
    // object's name.
    EXPECT_EQ(s.commands[1].text, "Plate");
    EXPECT_EQ(s.commands[2].kind, engine::ReplayCommand::Kind::Up);
}

// A stream that never ends and never breaks a line, like /dev/zero.
struct Zeros : std::streambuf {
    char block[512] = {};
    // Hands out the same block of zero bytes each time it has been read through and never reports
    // the end. The value returned is the first byte of the block, as the stream buffer contract
    // asks, and 0 is distinct from the end-of-file value.
    int_type underflow() override {
        setg(block, block, block + sizeof block);
        return 0;
    }
};

// The parser has to give up while still reading the line. If it collected the whole line before
// measuring it, this test would never finish.
TEST(Replay, AnEndlessLineIsRefusedAtTheLineBound) {
    Zeros zeros;
    std::istream in(&zeros);
    EXPECT_EQ(engine::parseReplay(in, "/dev/zero").error,
              "/dev/zero:1: line longer than 4096 bytes");
}

TEST(Replay, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"wait\n", "walk.replay:1: wait takes 1 number(s)"},
        {"wait -1\n", "walk.replay:1: wait: seconds must be from 0 to 3600"},
        {"wait 3.4e38\n", "walk.replay:1: wait: seconds must be from 0 to 3600"},
        {"drag 0 0 1 1 1e12\n", "walk.replay:1: drag: seconds must be from 0 to 3600"},
        {"frames 2.5\n", "walk.replay:1: frames takes a whole number from 0 to 1000000"},
        {"frames 9223372036854775807\n",
         "walk.replay:1: frames takes a whole number from 0 to 1000000"},
        {"frames 99999999999999999999\n",
         "walk.replay:1: frames takes a whole number from 0 to 1000000"},
        {"# ok\ndown 1 x\n", "walk.replay:2: down: \"x\" is not a number"},
        {"up now\n", "walk.replay:1: up takes nothing"},
        {"key tab\n", "walk.replay:1: key takes: escape, space, enter, left, right, up, down"},
        {"key\n", "walk.replay:1: key takes: escape, space, enter, left, right, up, down"},
        {"pad x\n", "walk.replay:1: pad takes: a, b, left, right, up, down"},
        {"pad a b\n", "walk.replay:1: pad takes: a, b, left, right, up, down"},
        {"dump\n", "walk.replay:1: dump takes a file name"},
        {"wait inf\n", "walk.replay:1: wait: \"inf\" is not a number"},
        {"wait 1e39\n", "walk.replay:1: wait: \"1e39\" is out of range"},
        {"move 0 -1e39\n", "walk.replay:1: move: \"-1e39\" is out of range"},
        {"fly 1 2\n", "walk.replay:1: unknown command \"fly\""},
        // Echoed text keeps the message on one line and the terminal as it was.
        {"fly\x1b[2J\x07\x7f 1\n", "walk.replay:1: unknown command \"fly\\x1b[2J\\x07\\x7f\""},
        {"\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFup\n",
         "walk.replay:2: unknown command \"\xEF\xBB\xBFup\""},
        {"up\n" + std::string(5000, 'x') + "\n", "walk.replay:2: line longer than 4096 bytes"},
        {std::string(1'000'001, '\n') + "up\n", "walk.replay:1000001: more than 1000000 lines"},
    };
    for (const Case& c : cases) {
        const auto s = parse(c.text);
        EXPECT_EQ(s.error, c.error);
        // A script is taken whole or not at all: good lines ahead of the bad one, such as the "up"
        // before the overlong line, are dropped too.
        EXPECT_TRUE(s.commands.empty());
    }
}

// What each key and pad line does, seen by the game in the frame after it.
TEST(Replay, KeysAndPadButtonsReachTheGameInTheNextFrame) {
    using engine::GameKey;
    struct Case {
        std::string line;
        bool back;
        std::vector<GameKey> keys;
    };
    // Escape and pad b arrive as the back key and not among the game keys, while space, enter and
    // pad a all become the same action. In the rows with two lines both keys show up in one frame,
    // since a key line runs no frame by itself.
    const Case cases[] = {
        {"key escape", true, {}},
        {"key space", false, {GameKey::Action}},
        {"key enter", false, {GameKey::Action}},
        {"pad a", false, {GameKey::Action}},
        {"pad b", true, {}},
        {"key left\nkey down", false, {GameKey::Left, GameKey::Down}},
        {"pad right\npad up", false, {GameKey::Right, GameKey::Up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::TestEngine t;
        std::vector<GameKey> keys;
        bool back = false;
        int heard = 0;
        // Counts calls, not keys: two keys in one frame give one call, and a back key alone gives
        // none.
        t->app().onKeys([&heard] { ++heard; });
        // The player runs its frames through this hook, which copies what the game sees right
        // after each one. Looking only after the play would depend on how many frames it ran.
        engine::ReplayPlayer player(*t, {.runFrame =
                                             [&] {
                                                 t.frames(1);
                                                 keys = t->app().keysPressed();
                                                 back = t->app().backKeyReleased();
                                                 return true;
                                             },
                                         .dump = {},
                                         .screenshot = {}});
        // The added "frames 1" is the frame in which the keys arrive; an empty result means the
        // script ran without an error.
        ASSERT_EQ(player.play(parse(c.line + "\nframes 1\n"), "walk.replay"), "");
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(heard, c.keys.empty() ? 0 : 1);
        // Only for the one frame.
        player.play(parse("frames 1\n"), "walk.replay");
        // The hook overwrites both values in this second play, so they show the new frame and not
        // what was left from the first.
        EXPECT_TRUE(keys.empty());
        EXPECT_FALSE(back);
    }
}

}  // namespace
