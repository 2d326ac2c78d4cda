// Which language the game speaks: the device's preferred ones as the rules say, a parent's
// choice over them, a run's own over both.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/text/Languages.h"
#include "engine/text/Texts.h"
#include "support/ScratchDir.h"

namespace {

// Checks the choice of a language in two layers: plain functions that match a list of preferred
// tags to a language of the game, and a Texts object that turns the choice into loaded words. The
// tests with a Texts object share an order of calls: the folder and the device's language are set,
// then a setting or the run's language may change, and update() has to follow before language() or
// translate() is read. Tests that store settings use a scratch folder of their own, so no choice
// leaks from one to the next.
TEST(Languages, TheFirstPreferredLanguageTheGameSpeaksWins) {
    // Each row is a whole list, since order counts: in {"sw", "nl-BE", "fr"} the first tag matches
    // nothing, the second falls back to "nl", and "fr" no longer matters.
    const struct {
        std::vector<std::string> preferred;
        const char* chosen;
    } kCases[] = {
        {{}, "en"},                     // nothing said
        {{"ja"}, "ja"},                 // exact
        {{"pt-BR"}, "pt-BR"},           // exact, with its region
        {{"PT_br"}, "pt-BR"},           // spelt as a system may
        {{"de-AT"}, "de"},              // a region the game has no words of its own for
        {{"fr_CA.UTF-8"}, "fr"},        // a POSIX locale
        {{"pt-PT"}, "pt-BR"},           // the one Portuguese the game has
        {{"zh-CN"}, "zh-Hans"},         // simplified Chinese by its region
        {{"zh-Hans-SG"}, "zh-Hans"},    // and by its script
        {{"zh-TW", "ja"}, "ja"},        // traditional characters are not simplified ones
        {{"zh-Hant"}, "en"},            //
        {{"sw", "nl-BE", "fr"}, "nl"},  // several in order: the first spoken one
        {{"C", "xx-YY", ""}, "en"},     // nothing the game speaks
        {{"ar-EG", "en-US"}, "ar"},     //
    };
    for (const auto& c : kCases) {
        std::string said;
        for (const auto& p : c.preferred) said += p + " ";
        EXPECT_EQ(engine::chooseLanguage(c.preferred).code, c.chosen) << said;
    }
}

TEST(Languages, EachIsKeptUnderItsOwnNumberAndCode) {
    std::set<int> ids;
    std::set<std::string_view> codes;
    for (const engine::Language& l : engine::languages()) {
        EXPECT_NE(l.id, 0) << l.code << ": 0 is the device's language";
        EXPECT_TRUE(ids.insert(l.id).second) << l.code;
        EXPECT_TRUE(codes.insert(l.code).second) << l.code;
        // Both lookups must give the address of the entry in the table itself; an equal copy would
        // fail here.
        EXPECT_EQ(engine::languageById(l.id), &l);
        EXPECT_EQ(engine::findLanguage(l.code), &l);
    }
    // The count is fixed, so a language added to the table or taken from it has to change this
    // number too.
    EXPECT_EQ(engine::languages().size(), 16u);
    EXPECT_EQ(engine::languageById(0), nullptr);
}

TEST(Texts, TheRunsLanguageBeatsTheParentsWhichBeatsTheDevices) {
    test::ScratchDir dir;
    engine::Log log;
    engine::SettingsStore settings(dir.path() / "settings.json", log);
    engine::Texts texts;
    texts.setFolder(SK_BINARY_DIR "/data/locale");
    texts.setDeviceLanguage(*engine::findLanguage("fr"));
    texts.update(settings, log);
    EXPECT_EQ(texts.language().code, "fr") << "nothing chosen: the device's";
    EXPECT_EQ(texts.translate("Yes"), "Oui");

    // The setting holds the language's number, not its code.
    settings.setInt(engine::Texts::kSettingsKey, engine::findLanguage("de")->id);
    texts.update(settings, log);
    EXPECT_EQ(texts.language().code, "de") << "a parent's choice over the device's";
    EXPECT_EQ(texts.show("Version %s", std::vector<std::string>{"1.2"}), "Version 1.2");
    // The pattern is translated first and filled afterwards, so 7 and 8 land in the German
    // sentence.
    EXPECT_EQ(texts.show("What is %s × %s?", std::vector<std::string>{"7", "8"}), "Was ist 7 × 8?");
    EXPECT_EQ(texts.show("Language: %s", std::vector<std::string>{"Yes"}), "Sprache: Ja")
        << "an argument that is a message is translated too";
    // A second store on the same file sees only what has reached the disk, so this proves that the
    // choice was written although the test never asks for a save.
    engine::SettingsStore reread(dir.path() / "settings.json", log);
    EXPECT_EQ(reread.getInt(engine::Texts::kSettingsKey), engine::findLanguage("de")->id) << "kept";

    texts.setRunLanguage(engine::findLanguage("ja"));
    texts.update(settings, log);
    EXPECT_EQ(texts.language().code, "ja") << "--lang over the parent's choice";
    // With null the run has no language of its own again; otherwise "ja" would hide the result of
    // the next step.
    texts.setRunLanguage(nullptr);

    settings.setInt(engine::Texts::kSettingsKey, 999);
    texts.update(settings, log);
    EXPECT_EQ(texts.language().code, "fr") << "a number no language has: the device's";
    EXPECT_EQ(texts.translate("not a message"), "not a message");
}

TEST(Texts, AMissingCatalogueLeavesTheTextsAsTheyWereAndSaysSo) {
    test::ScratchDir dir;
    engine::Log log;
    engine::SettingsStore settings(dir.path() / "settings.json", log);
    engine::Texts texts;
    texts.setFolder(dir.path() / "no-locale");
    texts.setDeviceLanguage(*engine::findLanguage("es"));
    texts.update(settings, log);
    // language() names the language whose words are in use, which is still English, and not the
    // Spanish that was asked for.
    EXPECT_EQ(texts.language().code, "en");
    EXPECT_EQ(texts.translate("Yes"), "Yes");
    // The test has to stop here if nothing was logged, because back() on an empty list is
    // undefined.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("es.mo"), std::string::npos) << log.lines().back();
}

TEST(Texts, ACatalogueThatComesLaterIsAskedForAndSpokenOnceItIsThere) {
    test::ScratchDir dir;
    engine::Log log;
    engine::SettingsStore settings(dir.path() / "settings.json", log);
    const std::filesystem::path locale = dir.path() / "locale";
    std::filesystem::create_directories(locale);
    engine::Texts texts;
    texts.setFolder(locale);
    std::vector<std::string> asked;
    // The callback only notes the file's name. The file itself is put in place by hand further
    // down, so the time before it arrives can be checked as well.
    texts.setFetch([&](const std::string& file) { asked.push_back(file); });
    texts.setDeviceLanguage(*engine::findLanguage("pt-BR"));
    texts.update(settings, log);
    EXPECT_EQ(texts.language().code, "en") << "English while it comes";
    EXPECT_EQ(asked, std::vector<std::string>{"pt_BR.mo"});

    std::filesystem::copy_file(SK_BINARY_DIR "/data/locale/pt_BR.mo", locale / "pt_BR.mo");
    // Nothing tells the object that the file has come; it is the next update() that finds it.
    texts.update(settings, log);
    EXPECT_EQ(texts.language().code, "pt-BR");
    EXPECT_EQ(texts.translate("Yes"), "Sim");

    settings.setInt(engine::Texts::kSettingsKey, engine::findLanguage("ja")->id);
    texts.update(settings, log);
    EXPECT_EQ(texts.language().code, "pt-BR") << "the one spoken stays while the next comes";
    // The Portuguese file is listed once although update() ran twice while it was wanted: the
    // second time it was there.
    EXPECT_EQ(asked, (std::vector<std::string>{"pt_BR.mo", "ja.mo"}));
}

TEST(Texts, PlaceholdersAreFilledAsPrintfWould) {
    // Numbered placeholders let a translation change the order of its arguments: "%2$s before
    // %1$s" with a and b gives "b before a". A lone percent sign at the end has nothing to
    // introduce and stays as it is.
    const struct {
        const char* pattern;
        std::vector<std::string> args;
        const char* shown;
    } kCases[] = {
        {"Version %s", {"1.2"}, "Version 1.2"},
        {"%s, %s, %s", {"a", "b", "c"}, "a, b, c"},
        {"%2$s before %1$s", {"a", "b"}, "b before a"},
        {"100%% and %s", {"x"}, "100% and x"},
        {"%s left", {}, " left"},  // a missing argument shows nothing, never crashes
        {"50%", {}, "50%"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(engine::Texts::format(c.pattern, c.args), c.shown) << c.pattern;
}

}  // namespace
