// The game's words in every language: each catalogue translates every message with the same
// placeholders, the build compiles what the translators wrote, and every text the game shows a
// grown-up is a message the catalogues know.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/text/Catalogue.h"
#include "engine/text/Languages.h"
#include "engine/text/Texts.h"
#include "support/PoFile.h"

namespace {

namespace fs = std::filesystem;
const fs::path kPo = SK_SOURCE_DIR "/po";

std::multiset<std::string> placeholders(const std::string& text) {
    static const std::regex kPlaceholder("%(?:[1-9]\\$)?s");
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it)
        found.insert(it->str().size() > 2 ? "%" + it->str().substr(1, 1) : "%");
    return found;
}

// "%s, %s" and "%2$s, %1$s" take the same arguments, in another order.
std::multiset<std::string> arguments(const std::string& text) {
    std::multiset<std::string> in = placeholders(text), numbered;
    int next = 1;
    for (const std::string& p : in)
        numbered.insert(p == "%" ? std::to_string(next++) : p.substr(1));
    return numbered;
}

const std::map<std::string, std::string>& english() {
    static const auto messages = test::readPoFile(kPo / "messages.pot");
    return messages;
}

TEST(Catalogues, EveryLanguageTranslatesEveryMessageWithTheSamePlaceholders) {
    ASSERT_GT(english().size(), 30u);
    for (const engine::Language& language : engine::languages()) {
        if (&language == &engine::english()) continue;
        const std::string file = engine::Texts::catalogueFile(language);
        const fs::path po = kPo / (file.substr(0, file.size() - 3) + ".po");
        SCOPED_TRACE(po.filename().string());
        ASSERT_TRUE(fs::exists(po)) << "a language without its catalogue";
        const auto translated = test::readPoFile(po);
        for (const auto& [id, text] : translated)
            EXPECT_TRUE(english().contains(id)) << "a message the English does not have: " << id;
        for (const auto& [id, none] : english()) {
            auto it = translated.find(id);
            if (it == translated.end()) {
                ADD_FAILURE() << "missing: " << id;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << "empty: " << id;
            EXPECT_EQ(arguments(it->second), arguments(id)) << id << " -> " << it->second;
        }

        // What the game reads is what the translators wrote.
        auto compiled = engine::Catalogue::load(fs::path(SK_BINARY_DIR "/data/locale") / file);
        ASSERT_TRUE(compiled) << compiled.error();
        for (const auto& [id, text] : translated) EXPECT_EQ(compiled->translate(id), text) << id;
    }
    for (const auto& entry : fs::directory_iterator(kPo)) {
        if (entry.path().extension() != ".po") continue;
        EXPECT_NE(engine::findLanguage(entry.path().stem().string()), nullptr)
            << entry.path().filename() << " is not a language the game offers";
    }
}

// Every text a scene shows, in scene order.
void sceneTexts(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto t = j.find("text"); t != j.end() && t->is_object() && t->contains("text"))
            out.insert((*t)["text"].get<std::string>());
        for (const auto& [key, value] : j.items()) sceneTexts(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) sceneTexts(value, out);
    }
}

TEST(Catalogues, EveryTextTheGameShowsIsAMessageAndEveryMessageIsShown) {
    // Words that stay the same in every language: the game's name, and texts without letters
    // (digits, the gate's progress).
    const std::set<std::string> kNotMessages = {"Sparkle Kitchen", ""};
    std::set<std::string> shown;
    for (const auto& entry : fs::directory_iterator(SK_SOURCE_DIR "/data/scenes")) {
        std::ifstream in(entry.path());
        sceneTexts(nlohmann::json::parse(in), shown);
    }
    // Texts made in code are marked engine::message("...").
    // A long one may be written as literals side by side, which the compiler joins.
    static const std::regex kMarked("message\\(((?:\\s*\"(?:[^\"\\\\]|\\\\.)*\")+)\\s*\\)");
    static const std::regex kLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"");
    // The page's own words are marked message('...') in its scripts.
    static const std::regex kPageMarked("\\bmessage\\(\\s*'((?:[^'\\\\]|\\\\.)*)'");
    for (const auto& entry : fs::recursive_directory_iterator(SK_SOURCE_DIR "/src")) {
        const fs::path extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h" && extension != ".js") continue;
        std::ifstream in(entry.path());
        const std::string code{std::istreambuf_iterator<char>(in), {}};
        if (extension == ".js") {
            for (std::sregex_iterator it(code.begin(), code.end(), kPageMarked), end; it != end;
                 ++it)
                shown.insert(std::regex_replace((*it)[1].str(), std::regex("\\\\(.)"), "$1"));
            continue;
        }
        for (std::sregex_iterator it(code.begin(), code.end(), kMarked), end; it != end; ++it) {
            const std::string pieces = (*it)[1].str();
            std::string joined;
            for (std::sregex_iterator p(pieces.begin(), pieces.end(), kLiteral); p != end; ++p)
                joined += (*p)[1].str();
            shown.insert(joined);
        }
    }
    for (const std::string& text : shown) {
        const bool letters = std::any_of(text.begin(), text.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
        });
        if (kNotMessages.contains(text) || !letters) continue;
        EXPECT_TRUE(english().contains(text)) << "not in po/messages.pot: " << text;
    }
    for (const auto& [id, none] : english())
        EXPECT_TRUE(shown.contains(id)) << "po/messages.pot has a message nothing shows: " << id;
}

TEST(Catalogues, ABrokenCompiledCatalogueIsRefusedNamingTheFile) {
    // One message: the tables of English and translations at bytes 28 and 36.
    const std::string header{
        "\xde\x12\x04\x95\0\0\0\0\x01\0\0\0\x1c\0\0\0\x24\0\0\0"
        "\0\0\0\0\0\0\0\0",
        28};
    const struct {
        const char* what;
        std::string bytes;
    } kCases[] = {
        {"not a catalogue", "hello"},
        {"cut inside its header", header.substr(0, 14)},
        {"a message past its end",
         header + std::string("\x05\0\0\0\xff\0\0\0\x05\0\0\0\x00\0\0\0", 16)},
    };
    for (const auto& c : kCases) {
        auto read = engine::Catalogue::parse(c.bytes, "xx.mo");
        EXPECT_FALSE(read) << c.what;
        EXPECT_TRUE(read.error().starts_with("xx.mo: ")) << c.what << ": " << read.error();
    }
}

}  // namespace
