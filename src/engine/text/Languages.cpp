/*
 * Holds the table of languages and finds a row by tag, by stored id or from a list of preferences.
 * Tags are compared after normalised() has brought both sides to one spelling. chooseLanguage()
 * passes the preferences in turn to match(), which tries the whole tag before the language alone,
 * and falls back to English. The pointers and references handed out lead into the constant table,
 * so they stay valid and the same row has the same address throughout the run.
 */
#include "engine/text/Languages.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

// English has to stay in front, since english() takes the first row. Between two rows of the same
// language, match() would fall back to the earlier one.
constexpr std::array kLanguages{
    Language{"en", 1, "English", Script::Latin},
    Language{"es", 2, "Español", Script::Latin},
    Language{"fr", 3, "Français", Script::Latin},
    Language{"de", 4, "Deutsch", Script::Latin},
    Language{"pt-BR", 5, "Português (Brasil)", Script::Latin},
    Language{"it", 6, "Italiano", Script::Latin},
    Language{"nl", 7, "Nederlands", Script::Latin},
    Language{"pl", 8, "Polski", Script::Latin},
    Language{"tr", 9, "Türkçe", Script::Latin},
    Language{"ru", 10, "Русский", Script::Cyrillic},
    Language{"uk", 11, "Українська", Script::Cyrillic},
    Language{"el", 12, "Ελληνικά", Script::Greek},
    Language{"ar", 13, "العربية", Script::Arabic, true},
    Language{"hi", 14, "हिन्दी", Script::Devanagari},
    Language{"zh-Hans", 15, "中文（简体）", Script::Han},
    Language{"ja", 16, "日本語", Script::Japanese},
};

// A tag as the table spells it: lower case with '-', without a POSIX locale's ".UTF-8" or
// "@euro".
std::string normalised(std::string_view tag) {
    // Without a '.' or '@' the search gives npos and the whole tag is kept. "fr_CA.UTF-8" comes
    // out as "fr-ca".
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::string out;
    for (char c : tag)
        out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool sameTag(std::string_view a, std::string_view b) {
    return normalised(a) == normalised(b);
}

// Chinese written in traditional characters (Taiwan, Hong Kong, Macau) is not what the
// simplified catalogue holds, so those tags match nothing rather than the wrong writing.
bool traditionalChinese(std::string_view tag) {
    for (std::string_view t : {"zh-hant", "zh-tw", "zh-hk", "zh-mo"})
        if (tag.starts_with(t)) return true;
    return false;
}

const Language* match(std::string_view wanted) {
    const std::string tag = normalised(wanted);
    // "C" and "POSIX" are locale names that stand for no language, so the next preference gets its
    // turn.
    if (tag.empty() || tag == "c" || tag == "posix") return nullptr;
    if (const Language* exact = findLanguage(tag)) return exact;
    // This has to come before the fallback below, which would cut "zh-tw" to "zh" and find the row
    // for "zh-Hans".
    if (tag.starts_with("zh") && traditionalChinese(tag)) return nullptr;
    // "de-AT" has no row of its own and is cut to "de". The rows are cut the same way, so "pt-PT"
    // finds "pt-BR".
    const std::string_view language = std::string_view(tag).substr(0, tag.find('-'));
    for (const Language& l : kLanguages) {
        const std::string own = normalised(l.code);
        if (std::string_view(own).substr(0, own.find('-')) == language) return &l;
    }
    return nullptr;
}

}  // namespace

std::span<const Language> languages() {
    return kLanguages;
}

const Language& english() {
    return kLanguages.front();
}

const Language* findLanguage(std::string_view code) {
    auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                           [&](const Language& l) { return sameTag(l.code, code); });
    return it == kLanguages.end() ? nullptr : &*it;
}

const Language* languageById(int id) {
    auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                           [&](const Language& l) { return l.id == id; });
    return it == kLanguages.end() ? nullptr : &*it;
}

const Language& chooseLanguage(std::span<const std::string> preferred) {
    for (const std::string& wanted : preferred)
        if (const Language* l = match(wanted)) return *l;
    return english();
}

}  // namespace engine
