/*
 * Keeps the catalogue of the language in use and fills the placeholders of its messages. update()
 * settles the language and loads its catalogue before it replaces anything, so a missing or
 * unreadable file leaves the old words in place. show() translates the pattern and its arguments
 * through that catalogue and lets format() join them.
 */
#include "engine/text/Texts.h"

#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace engine {

void Texts::update(const SettingsStore& settings, Log& log) {
    const Language* wanted = run_;
    if (wanted == nullptr) wanted = languageById(settings.getInt(kSettingsKey));
    if (wanted == nullptr) wanted = device_;
    // Languages are compared by address, which works for rows of the language table. An unchanged
    // choice does not read the file again.
    if (wanted == current_) return;
    // English needs no file: it keeps this empty catalogue, in which a text is its own
    // translation.
    Catalogue catalogue;
    if (wanted != &english()) {
        const std::string file = catalogueFile(*wanted);
        std::error_code missing;
        if (fetch_ && !std::filesystem::is_regular_file(folder_ / file, missing)) {
            log.write("texts: " + file + " is on its way; the texts stay in " +
                      std::string(current_->ownName) + " until then");
            fetch_(file);
            // current_ is still the old language, so the next update() gets past the check above
            // and looks for the file again.
            return;
        }
        LoadResult<Catalogue> read = Catalogue::load(folder_ / file);
        if (!read) {
            log.write("texts: " + read.error() + "; the texts stay in " +
                      std::string(current_->ownName));
            return;
        }
        catalogue = std::move(*read);
    }
    catalogue_ = std::move(catalogue);
    current_ = wanted;
    log.write("texts: in " + std::string(wanted->code));
}

std::string_view Texts::translate(std::string_view english) const {
    return catalogue_.translate(english);
}

std::string Texts::show(std::string_view english, std::span<const std::string> args) const {
    // Without arguments the text skips format(), so a "%%" in it stays as two signs.
    if (args.empty()) return std::string(translate(english));
    std::vector<std::string> shown;
    for (const std::string& a : args) shown.emplace_back(translate(a));
    return format(translate(english), shown);
}

std::string Texts::format(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    std::size_t next = 0;  // the argument a plain "%s" takes
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        const std::string_view rest = pattern.substr(i + 1);
        if (rest.starts_with('%')) {
            out += '%';
            ++i;
            continue;
        }
        std::size_t index = next, skip = 0;
        if (rest.size() >= 3 && rest[0] >= '1' && rest[0] <= '9' && rest[1] == '$') {
            index = static_cast<std::size_t>(rest[0] - '1');
            skip = 2;
        }
        if (rest.size() > skip && rest[skip] == 's') {
            // A placeholder without an argument vanishes from the text. A numbered one also moves
            // the count: after "%2$s" a plain "%s" takes the third argument.
            if (index < args.size()) out += args[index];
            next = index + 1;
            // For "%2$s" this moves i by 3, from the '%' to the 's', and the loop steps past it.
            i += skip + 1;
            continue;
        }
        // A '%' that starts no placeholder is plain text, as in "50% off".
        out += '%';
    }
    return out;
}

std::string Texts::catalogueFile(const Language& language) {
    std::string name(language.code);
    for (char& c : name)
        if (c == '-') c = '_';
    return name + ".mo";
}

}  // namespace engine
