#include "platform/FontLookup.h"

#include <string>

#include "engine/Log.h"

namespace platform {

bool sameFamily(std::string_view a, std::string_view b) {
    const auto folded = [](std::string_view name) {
        std::string out;
        for (const char c : name)
            if (c != ' ') out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return out;
    };
    return folded(a) == folded(b);
}

FontLookup::FontLookup(std::filesystem::path ownFonts, engine::Log& log)
    : ownFonts_(std::move(ownFonts)), log_(&log) {}

FontLookup::~FontLookup() = default;

std::optional<FontFile> FontLookup::find(std::string_view family) {
    if (auto it = found_.find(family); it != found_.end()) return it->second;
    if (!searching_) {
        // The system's fonts are read only when a family is first asked for, so a run that
        // draws no text never pays for them.
        own_ = folderFontSearch(ownFonts_);
        system_ = systemFontSearch();
        searching_ = true;
    }
    std::optional<FontFile> file;
    if (own_ != nullptr) file = own_->find(family);
    if (!file && system_ != nullptr) file = system_->find(family);
    if (!file)
        log_->write("fonts: no font of the family \"" + std::string(family) + "\" in " +
                    ownFonts_.string() + " or among the system's fonts");
    found_.emplace(std::string(family), file);
    return file;
}

}  // namespace platform
