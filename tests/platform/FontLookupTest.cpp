// Fonts by family name: the game data's own fonts before the system's, the regular face of a
// family, and a family found nowhere told once.

#include "platform/FontLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FontLookup;

constexpr const char* kSystemAndika = "/usr/share/fonts/truetype/andika";

long linesWith(const engine::Log& log, const std::string& text) {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class FontLookupTest : public testing::Test {
protected:
    // The game's own fonts: Andika's regular and bold faces, a level down, beside a file that
    // only looks like a font.
    void SetUp() override {
        fs::create_directories(own() / "andika");
        for (const char* face : {"Andika-Regular.ttf", "Andika-Bold.ttf"})
            fs::copy_file(fs::path(kSystemAndika) / face, own() / "andika" / face);
        std::ofstream(own() / "Broken.ttf") << "not a font";
    }
    fs::path own() const { return dir_ / "fonts"; }

    test::ScratchDir dir_;
    engine::Log log_;
};

TEST_F(FontLookupTest, FindsTheRegularFaceOfAFamilyInTheGamesFontsFirst) {
    struct Case {
        bool withOwnFonts;
        const char* family;
        std::optional<std::string> file;  // under the game's fonts when it starts with "own/"
    };
    const Case cases[] = {
        {true, "Andika", "own/andika/Andika-Regular.ttf"},
        {true, "andika", "own/andika/Andika-Regular.ttf"},
        {true, "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {false, "Andika", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"},
        {false, "DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {true, "No Such Family", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.withOwnFonts ? " with the game's fonts" : ""));
        FontLookup fonts(c.withOwnFonts ? own() : dir_ / "missing", log_);
        const std::optional<platform::FontFile> found = fonts.find(c.family);
        if (!c.file) {
            EXPECT_FALSE(found) << found->path;
            continue;
        }
        ASSERT_TRUE(found);
        const std::string expected =
            c.file->starts_with("own/") ? (own() / c.file->substr(4)).string() : *c.file;
        EXPECT_EQ(found->path, expected);
        EXPECT_EQ(found->index, 0);
    }
}

TEST_F(FontLookupTest, AFamilyFoundNowhereIsLoggedOnceAndTheOthersStillFound) {
    FontLookup fonts(own(), log_);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(fonts.find("No Such Family"));
        EXPECT_TRUE(fonts.find("Andika"));
    }
    EXPECT_EQ(linesWith(log_, "fonts: no font of the family \"No Such Family\" in " +
                                  own().string() + " or among the system's fonts"),
              1);
    EXPECT_EQ(log_.lines().size(), 1u) << "a family that is found is not logged";
}

}  // namespace
