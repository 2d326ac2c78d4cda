// The faces the build cut down still draw every character of every text the game can show: each
// catalogue's messages in its language, the scenes' texts that stay the same in every language,
// and each language's own name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/text/Catalogue.h"
#include "engine/text/Languages.h"
#include "engine/text/Texts.h"
#include "platform/text/TextLayout.h"
#include "support/Faces.h"
#include "support/PoFile.h"

namespace {

namespace fs = std::filesystem;

// Characters that draw nothing of their own.
bool drawsNothing(char32_t c) {
    return c < 0x20 || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// The first of `faces` (the game's chain for that writing) that draws `c`, or none.
bool drawn(platform::TextFaces& faces, const engine::Language& language, char32_t c) {
    for (platform::FaceRole role :
         platform::TextFaces::chain(engine::Typeface::Game, language.script))
        if (platform::FontFace* f = faces.face(role); f != nullptr && f->has(c)) return true;
    return false;
}

void sceneTexts(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (auto t = j.find("text"); t != j.end() && t->is_object() && t->contains("text"))
            out.push_back((*t)["text"].get<std::string>());
        for (const auto& [key, value] : j.items()) sceneTexts(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) sceneTexts(value, out);
    }
}

TEST(FontCoverage, TheCutFacesDrawEveryCharacterOfEveryText) {
    platform::TextFaces faces;
    test::useGameFaces(faces);
    for (const auto& f : fs::directory_iterator(SK_BINARY_DIR "/data/fonts"))
        EXPECT_LT(fs::file_size(f.path()), 200'000u) << f.path() << " is not cut down";

    std::vector<std::string> everywhere;  // shown as they are, in every language
    for (const auto& entry : fs::directory_iterator(SK_SOURCE_DIR "/data/scenes")) {
        std::ifstream in(entry.path());
        sceneTexts(nlohmann::json::parse(in), everywhere);
    }
    for (const char* t : {"0123456789 _ .", "Version 0.1.0"}) everywhere.emplace_back(t);

    for (const engine::Language& language : engine::languages()) {
        SCOPED_TRACE(std::string(language.code));
        std::vector<std::string> texts = everywhere;
        texts.emplace_back(language.ownName);
        const std::string po = engine::Texts::catalogueFile(language);
        const fs::path file =
            &language == &engine::english()
                ? fs::path(SK_SOURCE_DIR "/po/messages.pot")
                : fs::path(SK_SOURCE_DIR "/po") / (po.substr(0, po.size() - 3) + ".po");
        for (const auto& [english, translated] : test::readPoFile(file))
            texts.push_back(translated.empty() ? english : translated);
        for (const std::string& text : texts) {
            for (char32_t c : platform::decodeUtf8(text)) {
                if (drawsNothing(c)) continue;
                EXPECT_TRUE(drawn(faces, language, c))
                    << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text << "\"";
            }
        }
    }
    EXPECT_TRUE(faces.failures().empty());
}

}  // namespace
