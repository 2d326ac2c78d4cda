// The page's font searches. A browser has no fontconfig: the page's file system holds the fonts
// packed with it (in /fonts) beside the game data's own, and each file tells its family itself.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FontLookup.h"

namespace platform {

namespace {

constexpr const char* kPackedFonts = "/fonts";

bool isRegularStyle(std::string_view style) {
    // Names a plain upright face may go by, since fonts differ in what they call it.
    for (const char* regular : {"Regular", "Book", "Normal", "Roman"})
        if (sameFamily(style, regular)) return true;
    return false;
}

// Reads every font under a folder once, when built, into a list of families. Searches then go
// through that list and touch neither the files nor FreeType.
class FolderSearch final : public FontSearch {
public:
    explicit FolderSearch(const std::filesystem::path& folder) {
        // Without FreeType the list stays empty, and every search finds nothing.
        if (FT_Init_FreeType(&library_) != 0) return;
        std::error_code error;
        std::vector<std::filesystem::path> files;
        // The error code makes a folder that cannot be read end the walk instead of throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error)) files.push_back(it->path());
        std::sort(files.begin(), files.end());  // the same answer whatever order the folder has
        for (const auto& file : files) read(file);
        FT_Done_FreeType(library_);
    }

    std::optional<FontFile> find(std::string_view family) override {
        const Face* best = nullptr;
        // The first match in path order holds until a regular one replaces it; after that nothing
        // does. With a bold file before a regular one, the regular is the answer; with bold alone,
        // the bold.
        for (const Face& f : faces_)
            if (sameFamily(f.family, family) && (best == nullptr || (f.regular && !best->regular)))
                best = &f;
        if (best == nullptr) return std::nullopt;
        return best->file;
    }

private:
    struct Face {
        std::string family;
        bool regular;
        FontFile file;
    };

    void read(const std::filesystem::path& file) {
        // One file may hold several faces, and only opening it tells how many: the loop starts at
        // 1 and, for a collection of four, goes on to index 3.
        long faces = 1;
        for (long i = 0; i < faces; ++i) {
            FT_Face face = nullptr;
            if (FT_New_Face(library_, file.string().c_str(), i, &face) != 0) return;  // not a font
            faces = face->num_faces;
            // The names belong to the open face, so they are copied or judged before it is closed;
            // a face without a family name could not be searched for and is left out.
            if (face->family_name != nullptr)
                faces_.push_back({face->family_name,
                                  face->style_name != nullptr && isRegularStyle(face->style_name),
                                  FontFile{file, static_cast<int>(i)}});
            FT_Done_Face(face);
        }
    }

    FT_Library library_ = nullptr;
    std::vector<Face> faces_;
};

}  // namespace

std::unique_ptr<FontSearch> folderFontSearch(const std::filesystem::path& folder) {
    std::error_code error;
    // No folder gives null, while a folder without fonts gives a search that finds nothing.
    if (!std::filesystem::is_directory(folder, error)) return nullptr;
    return std::make_unique<FolderSearch>(folder);
}

std::unique_ptr<FontSearch> systemFontSearch() {
    return folderFontSearch(kPackedFonts);
}

}  // namespace platform
