#pragma once
// Finds the font files the game's letters are drawn with by family name ("Andika"): among the
// game data's own fonts (its fonts/ folder, when it has one) first, then among the system's
// fonts (fontconfig's on the desktop, the fonts packed with the page in a browser). A family
// found nowhere is written to the log once, and whoever asked goes on without it.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace platform {

/// One face in a font file (a collection holds several, numbered from 0).
struct FontFile {
    std::filesystem::path path;
    int index = 0;

    bool operator==(const FontFile&) const = default;
};

/// Whether two family names are the same one, as fontconfig compares them: without regard to
/// ASCII case or spaces ("DejaVu Sans" is "dejavusans").
bool sameFamily(std::string_view a, std::string_view b);

/// Where the faces of one set of fonts are looked for: the platform's own search of a folder or
/// of the system's fonts.
class FontSearch {
public:
    virtual ~FontSearch() = default;
    /// The regular face of `family` (compared without regard to case or spaces), or nullopt.
    virtual std::optional<FontFile> find(std::string_view family) = 0;
};

/// The search of the fonts in `folder` (nested folders too); null when there is no such folder.
std::unique_ptr<FontSearch> folderFontSearch(const std::filesystem::path& folder);
/// The search of the fonts the system offers every program.
std::unique_ptr<FontSearch> systemFontSearch();

class FontLookup {
public:
    /// Looks in `ownFonts` (which need not exist) before the system's fonts; misses go to `log`.
    /// Nothing is searched until the first find().
    FontLookup(std::filesystem::path ownFonts, engine::Log& log);
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    /// The regular face of `family`, or nullopt when no font has it (logged the first time).
    /// Called when a typeface is first drawn; later calls for a family give the first answer.
    std::optional<FontFile> find(std::string_view family);

private:
    std::filesystem::path ownFonts_;
    engine::Log* log_;
    bool searching_ = false;
    std::unique_ptr<FontSearch> own_;
    std::unique_ptr<FontSearch> system_;
    std::map<std::string, std::optional<FontFile>, std::less<>> found_;
};

}  // namespace platform
