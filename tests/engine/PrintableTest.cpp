// Text from outside made fit for a one-line message and for JSON: bytes that are not UTF-8 and
// (for messages) control bytes are spelt out as \xNN, everything else is left as it was.

#include "engine/Printable.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace {

// Checks engine::validUtf8, engine::isValidUtf8 and engine::printable against fixed byte strings,
// with nlohmann::json as an independent judge of what is UTF-8. The helper relies on dump()
// throwing for a string that is not UTF-8 and turns that into false, so each table row can be held
// to the JSON writer's verdict. Control bytes are a matter for engine::printable alone and have
// their own test.
bool jsonTakes(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

TEST(Printable, OnlyBytesOutsideWellFormedUtf8AreEscapedAndJsonTakesTheResult) {
    const struct {
        const char* name;
        std::string text;
        // Empty means the text must come back unchanged, and such a row also expects isValidUtf8
        // and the JSON writer to accept it.
        std::string valid;  // validUtf8(text)
    } cases[] = {
        {"plain and accented", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xbd", ""},
        {"edges of the ranges", "\x7f \xc2\x80 \xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf", ""},
        {"a lone continuation byte", "a\x80z", "a\\x80z"},
        {"bytes that never start a character", "\xc0\xc1\xf5\xff", "\\xc0\\xc1\\xf5\\xff"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"an overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"cut off at the end", "ok \xe2\x82", "ok \\xe2\\x82"},
        {"cut off before the next character", "\xe2\x82x\xc3\xa9", "\\xe2\\x82x\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = c.valid.empty() ? c.text : c.valid;
        EXPECT_EQ(engine::validUtf8(c.text), expected);
        EXPECT_EQ(engine::isValidUtf8(c.text), c.valid.empty());
        EXPECT_EQ(jsonTakes(c.text), c.valid.empty()) << "the same rule as the JSON writer's";
        EXPECT_TRUE(jsonTakes(engine::validUtf8(c.text)));
        // The escapes are plain ASCII, so a second pass finds no bad byte in them.
        EXPECT_EQ(engine::validUtf8(expected), expected) << "escaping twice changes nothing";
    }
}

TEST(Printable, MessagesAlsoSpellOutControlBytes) {
    const std::string text = "A\x1b[2J\nB\x7f caf\xc3\xa9 \xff";
    // The two bytes of é stay because they form a character, while the lone ff after them does
    // not.
    EXPECT_EQ(engine::printable(text), "A\\x1b[2J\\x0aB\\x7f caf\xc3\xa9 \\xff");
    EXPECT_EQ(engine::printable(engine::printable(text)), engine::printable(text));
    EXPECT_EQ(engine::validUtf8("tab\tand\nline"), "tab\tand\nline") << "the log keeps them";
}

}  // namespace
