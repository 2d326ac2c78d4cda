#pragma once
// The languages the game speaks: how each is named in its own words, its code, its writing, and
// the rule that picks one from the languages a device prefers.

#include <span>
#include <string>
#include <string_view>

namespace engine {

/// How a language is written, which decides the face it is drawn in and how it is shaped.
enum class Script { Latin, Cyrillic, Greek, Arabic, Devanagari, Han, Japanese };

struct Language {
    std::string_view code;     ///< BCP 47 tag: "en", "pt-BR", "zh-Hans"
    int id;                    ///< kept in the settings (`Language`); never reused or changed
    std::string_view ownName;  ///< the language named in itself, for the parents' corner
    Script script;
    bool rightToLeft = false;
};

/// Every language, English first, in the order the parents' corner lists them.
std::span<const Language> languages();
const Language& english();
/// The language with this tag ("pt-BR", "pt_BR" and "PT-br" alike), or nullptr.
const Language* findLanguage(std::string_view code);
/// The language kept under this settings value, or nullptr (0 and unknown values).
const Language* languageById(int id);
/// The first of `preferred` (most wanted first, as a device lists them: "de-AT", "fr_CA.UTF-8")
/// that the game speaks, matched exactly or by its language alone ("es-MX" is Spanish);
/// English when none is spoken.
const Language& chooseLanguage(std::span<const std::string> preferred);

}  // namespace engine
