#pragma once
// One language's messages, read from the catalogue the build compiled from its translators'
// file (a gettext .mo): the English text is the key, and a message with no translation reads as
// the English.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/LoadResult.h"

namespace engine {

class Catalogue {
public:
    /// Reads a compiled catalogue; the complaint names the file.
    static LoadResult<Catalogue> load(const std::filesystem::path& file);
    /// Reads one from its bytes; `name` is the file's name for complaints.
    static LoadResult<Catalogue> parse(std::string_view bytes, const std::string& name);

    /// The translation of `english`, or `english` itself when the catalogue has none.
    std::string_view translate(std::string_view english) const;
    /// (English text, translation) sorted by the English, the catalogue's header left out.
    const std::vector<std::pair<std::string, std::string>>& messages() const { return messages_; }

private:
    std::vector<std::pair<std::string, std::string>> messages_;
};

}  // namespace engine
