// Writes the page's own words (its buttons' labels, its messages to a grown-up) in every language
// the game speaks, for page.js: the messages its scripts mark message('...'), each with its
// translation from the compiled catalogues, so the page says them in the game's language from
// the same po/ files as the game; and the file of each language's catalogue, which the page
// fetches when the game first speaks it. Exit status 0 when written, 2 on a catalogue that cannot
// be read. (That each is listed in po/messages.pot and translated everywhere, the catalogues' test
// checks.)
//
//   page-texts OUT.js LOCALE_DIR SCRIPT.js...

#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/Catalogue.h"
#include "engine/text/Languages.h"
#include "engine/text/Texts.h"

namespace {

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// message('...'), one literal, with the backslash escapes a page script writes.
std::set<std::string> markedMessages(const std::string& script) {
    static const std::regex kMarked(R"(\bmessage\(\s*'((?:[^'\\]|\\.)*)')");
    std::set<std::string> found;
    for (std::sregex_iterator it(script.begin(), script.end(), kMarked), end; it != end; ++it) {
        const std::string quoted = (*it)[1].str();
        std::string text;
        for (std::size_t i = 0; i < quoted.size(); ++i)
            text += quoted[i] == '\\' && i + 1 < quoted.size() ? quoted[++i] : quoted[i];
        found.insert(text);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: page-texts OUT.js LOCALE_DIR SCRIPT.js...\n";
        return 2;
    }
    const std::filesystem::path locale = argv[2];
    std::set<std::string> ids;
    for (int i = 3; i < argc; ++i) ids.merge(markedMessages(readAll(argv[i])));
    bool ok = true;

    nlohmann::json languages = nlohmann::json::array();
    for (const engine::Language& language : engine::languages()) {
        nlohmann::json texts = nlohmann::json::object();
        nlohmann::json entry = {{"code", std::string(language.code)},
                                {"rightToLeft", language.rightToLeft}};
        if (&language != &engine::english()) {
            entry["catalogue"] = engine::Texts::catalogueFile(language);
            const auto file = locale / engine::Texts::catalogueFile(language);
            auto catalogue = engine::Catalogue::load(file);
            if (!catalogue) {
                std::cerr << catalogue.error() << '\n';
                ok = false;
                continue;
            }
            for (const std::string& id : ids) texts[id] = std::string(catalogue->translate(id));
        }
        entry["texts"] = std::move(texts);
        languages.push_back(std::move(entry));
    }
    if (!ok) return 2;
    std::ofstream out(argv[1], std::ios::binary);
    out << "// The page's words in every language the game speaks, from po/ (made by the build).\n"
        << "Module.skPageLanguages = " << languages.dump() << ";\n";
    out.close();
    if (!out) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 2;
    }
    return 0;
}
