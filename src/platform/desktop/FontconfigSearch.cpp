// The desktop's font searches, through fontconfig: the system's fonts as the user's fontconfig
// setup lists them, and a folder of the game's own in a configuration that holds nothing else.

#include <fontconfig/fontconfig.h>

#include "platform/FontLookup.h"

namespace platform {

namespace {

class FontconfigSearch final : public FontSearch {
public:
    explicit FontconfigSearch(FcConfig* config) : config_(config) {}
    ~FontconfigSearch() override { FcConfigDestroy(config_); }
    FontconfigSearch(const FontconfigSearch&) = delete;
    FontconfigSearch& operator=(const FontconfigSearch&) = delete;

    std::optional<FontFile> find(std::string_view family) override {
        const std::string name(family);
        const auto* asked = reinterpret_cast<const FcChar8*>(name.c_str());
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, asked);
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(config_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config_, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr) return std::nullopt;
        // fontconfig always offers its nearest face; only the family asked for will do.
        std::optional<FontFile> out;
        FcChar8* file = nullptr;
        if (hasFamily(match, family) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The upper bits number a variable font's named instances; the face is the lower.
            out = FontFile{reinterpret_cast<const char*>(file), index & 0xffff};
        }
        FcPatternDestroy(match);
        return out;
    }

private:
    static bool hasFamily(FcPattern* match, std::string_view family) {
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (sameFamily(reinterpret_cast<const char*>(name), family)) return true;
        return false;
    }

    FcConfig* config_;
};

}  // namespace

std::unique_ptr<FontSearch> folderFontSearch(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return nullptr;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return nullptr;
    auto search = std::make_unique<FontconfigSearch>(config);
    const std::string dir = folder.string();
    if (FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(dir.c_str())) != FcTrue)
        return nullptr;
    return search;
}

std::unique_ptr<FontSearch> systemFontSearch() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return nullptr;
    return std::make_unique<FontconfigSearch>(config);
}

}  // namespace platform
