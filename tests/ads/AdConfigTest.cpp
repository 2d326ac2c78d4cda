// The stand-in networks' settings: what each --ads mode means, the data file's values over
// them, and one-line messages for a bad file.

#include <gtest/gtest.h>

#include <fstream>

#include "ads/sdk/AdConfig.h"
#include "support/ScratchDir.h"

namespace {

using game::sdk::AdConfig;

// Checks how the ad settings are put together: a named mode gives the presets, and the data file
// may override their numbers. The first test compares the game's own file with a table and with
// the bare presets; the second feeds AdConfig::load a missing file and then a series of bad ones,
// comparing whole error messages.
TEST(AdConfig, TheGamesFileGivesEveryModeItsMeaning) {
    struct Case {
        const char* mode;
        bool primaryAnswers, primaryFills, secondaryStarts, secondaryFills;
        double loadSeconds;
    };
    // The secondary network is set to fill in every mode, even "fail" and "off": there it serves
    // nothing because it does not start.
    const Case cases[] = {
        {"fill", true, true, true, true, 1.0},  {"fail", true, false, false, true, 1.0},
        {"slow", true, true, true, true, 10.0}, {"primary-fail", true, false, true, true, 1.0},
        {"off", false, true, false, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto loaded = AdConfig::load(SK_SOURCE_DIR "/data/ads.json", c.mode);
        ASSERT_TRUE(loaded) << loaded.error();
        const AdConfig& config = *loaded;
        EXPECT_EQ(config.primary.answers, c.primaryAnswers);
        EXPECT_EQ(config.primary.fills, c.primaryFills);
        // Two settings can keep the secondary network from starting: it may give no answer at all,
        // or answer that its start failed. The table folds both into one column.
        EXPECT_EQ(config.secondary.answers && !config.secondary.initFails, c.secondaryStarts);
        EXPECT_EQ(config.secondary.fills, c.secondaryFills);
        EXPECT_EQ(config.primary.loadSeconds, c.loadSeconds);
        // The file only tunes numbers: without it the mode means the same.
        const AdConfig preset = AdConfig::preset(c.mode);
        EXPECT_EQ(preset.primary.fills, config.primary.fills);
        EXPECT_EQ(preset.secondary.initFails, config.secondary.initFails);
        EXPECT_EQ(preset.primary.answers, config.primary.answers);
    }
}

TEST(AdConfig, AMissingFileGivesThePresetsAndABadOneANamedField) {
    test::ScratchDir dir;
    const auto missing = AdConfig::load(dir / "none.json", "slow");
    ASSERT_TRUE(missing) << missing.error();
    // A missing file is no error. The 10 s come from the "slow" preset, so the mode's name is
    // still honoured without a file.
    EXPECT_EQ(missing->secondary.loadSeconds, 10.0);
    struct Case {
        const char* text;
        const char* problem;  // after the file's name
    };
    // Loaded for "fill": a bad entry under any other mode is found all the same.
    const Case cases[] = {
        {"[1]", ": not a JSON object"},
        {"{\n  \"rewardedSeconds\": 5,\n  \"modes\": {,}\n}",
         ":3:13: not valid JSON (syntax error while parsing object key - unexpected ','; "
         "expected string literal)"},
        {R"({"modes": {"slow": {"primary": {"loadSeconds": 9000}}}})",
         ": modes.slow.primary.loadSeconds: expected seconds from 0 to 600"},
        {R"({"modes": {"off": {"tertiary": {}}}})", ": modes.off.tertiary: unknown field"},
        {R"({"modes": {"primary-fail": []}})", ": modes.primary-fail: expected an object"},
        {R"({"rewardedSeconds": -1})", ": rewardedSeconds: expected seconds from 0 to 600"},
        {R"({"modes": {"loud": {}}})", ": modes.loud: not a mode of --ads"},
        {R"({"modes": {"fill": {"primary": {"fill": true}}}})",
         ": modes.fill.primary.fill: unknown field"},
        {R"({"modes": {"fill": {"secondary": {"loadSeconds": "soon"}}}})",
         ": modes.fill.secondary.loadSeconds: expected seconds from 0 to 600"},
        {R"({"secondaryPlacements": {"Video": "movie"}})",
         ": secondaryPlacements.Video: expected \"interstitial\" or \"rewarded\""},
    };
    // Positions in a syntax error are line and column, both counted from 1. In the second case the
    // stray comma is on the third line after two spaces, the quoted key, a colon, a space and a
    // brace, which makes it column 13.
    for (const Case& c : cases) {
        const auto file = dir / "ads.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before load reads it. Each pass overwrites the previous file.
        std::ofstream(file) << c.text;
        EXPECT_EQ(AdConfig::load(file, "fill").error(), file.string() + c.problem);
    }
}

}  // namespace
