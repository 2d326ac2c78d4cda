// The page's font searches. A browser has no fontconfig: the page's file system holds the fonts
// packed with it (in /fonts) beside the game data's own, and each file tells its family itself.

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FontLookup.h"

namespace platform {

namespace {

constexpr const char* kPackedFonts = "/fonts";

bool isRegularStyle(std::string_view style) {
    for (const char* regular : {"Regular", "Book", "Normal", "Roman"})
        if (sameFamily(style, regular)) return true;
    return false;
}

class FolderSearch final : public FontSearch {
public:
    explicit FolderSearch(const std::filesystem::path& folder) {
        if (TTF_Init() != 0) return;
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error)) files.push_back(it->path());
        std::sort(files.begin(), files.end());  // the same answer whatever order the folder has
        for (const auto& file : files) read(file);
        TTF_Quit();
    }

    std::optional<FontFile> find(std::string_view family) override {
        const Face* best = nullptr;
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
        long faces = 1;
        for (long i = 0; i < faces; ++i) {
            TTF_Font* font = TTF_OpenFontIndex(file.string().c_str(), 12, i);
            if (font == nullptr) return;  // not a font
            faces = TTF_FontFaces(font);
            const char* family = TTF_FontFaceFamilyName(font);
            const char* style = TTF_FontFaceStyleName(font);
            if (family != nullptr)
                faces_.push_back({family, style != nullptr && isRegularStyle(style),
                                  FontFile{file, static_cast<int>(i)}});
            TTF_CloseFont(font);
        }
    }

    std::vector<Face> faces_;
};

}  // namespace

std::unique_ptr<FontSearch> folderFontSearch(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return nullptr;
    return std::make_unique<FolderSearch>(folder);
}

std::unique_ptr<FontSearch> systemFontSearch() {
    return folderFontSearch(kPackedFonts);
}

}  // namespace platform
