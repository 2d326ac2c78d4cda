#include "platform/text/TextFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace platform {

namespace {

constexpr std::array<FaceFile, kFaceRoles> kFiles{{
    {FaceRole::Game, "Andika-Regular.ttf", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", 0,
     "fonts-sil-andika", 1.0f},
    {FaceRole::Plain, "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0,
     "fonts-dejavu-core", 1.0f},
    {FaceRole::Greek, "NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
     0, "fonts-noto-core", 1.0f},
    // Arabic letters are small for their em: a little larger, they read as the same size.
    {FaceRole::Arabic, "NotoSansArabic-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", 0, "fonts-noto-core", 1.3f},
    {FaceRole::Devanagari, "NotoSansDevanagari-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf", 0, "fonts-noto-core", 1.0f},
    // The collection holds the same design for each writing: SC and JP are its 3rd and 1st.
    {FaceRole::Chinese, "NotoSansCJKsc-Regular.otf",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "fonts-noto-cjk", 1.0f},
    {FaceRole::Japanese, "NotoSansCJKjp-Regular.otf",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0, "fonts-noto-cjk", 1.0f},
}};

FaceRole roleOf(engine::Script script) {
    switch (script) {
        case engine::Script::Latin:
        case engine::Script::Cyrillic:
            return FaceRole::Game;
        case engine::Script::Greek:
            return FaceRole::Greek;
        case engine::Script::Arabic:
            return FaceRole::Arabic;
        case engine::Script::Devanagari:
            return FaceRole::Devanagari;
        case engine::Script::Han:
            return FaceRole::Chinese;
        case engine::Script::Japanese:
            break;
    }
    return FaceRole::Japanese;
}

}  // namespace

const std::array<FaceFile, kFaceRoles>& faceFiles() {
    return kFiles;
}

const FaceFile& faceFile(FaceRole role) {
    return kFiles[static_cast<std::size_t>(role)];
}

TextFaces::TextFaces(std::filesystem::path dataFonts, std::function<void(const std::string&)> fetch)
    : dataFonts_(std::move(dataFonts)), fetch_(std::move(fetch)) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        error_ = "cannot start the font renderer (FreeType)";
    }
}

TextFaces::~TextFaces() {
    for (Slot& s : slots_) s.face.reset();
    if (library_ != nullptr) FT_Done_FreeType(library_);
}

FontFace* TextFaces::face(FaceRole role) {
    Slot& slot = slots_[static_cast<std::size_t>(role)];
    if (slot.face) return slot.face.get();
    if (slot.failed) return nullptr;
    if (library_ == nullptr) {
        lastError_ = error_;
        return nullptr;
    }
    const FaceFile& f = faceFile(role);
    std::filesystem::path file = files_[static_cast<std::size_t>(role)];
    int index = 0;
    std::string whence;
    if (file.empty()) {
        std::error_code ec;
        const std::filesystem::path cut = dataFonts_ / f.dataFile;
        if (!dataFonts_.empty() && std::filesystem::is_regular_file(cut, ec)) {
            file = cut;
        } else if (fetch_) {
            // The page brings the face when a text first needs it; until then the text waits.
            if (!slot.fetching) fetch_(f.dataFile);
            slot.fetching = true;
            lastError_ = cut.string() + ": not fetched yet";
            return nullptr;
        } else {
            file = f.system;
            index = f.systemIndex;
            whence = std::string("; it comes with ") + f.package;
        }
    }
    auto opened = std::make_unique<FontFace>(library_, file, index);
    if (!opened->ok()) {
        slot.failed = true;
        lastError_ = opened->error() + whence;
        failures_.push_back(lastError_);
        return nullptr;
    }
    slot.face = std::move(opened);
    ++opened_;
    return slot.face.get();
}

std::vector<FaceRole> TextFaces::chain(engine::Typeface typeface, engine::Script script) {
    std::vector<FaceRole> order;
    auto add = [&](FaceRole r) {
        if (std::find(order.begin(), order.end(), r) == order.end()) order.push_back(r);
    };
    if (typeface == engine::Typeface::Plain) add(FaceRole::Plain);
    add(roleOf(script));
    add(FaceRole::Game);
    add(FaceRole::Greek);
    add(FaceRole::Arabic);
    add(FaceRole::Devanagari);
    add(script == engine::Script::Japanese ? FaceRole::Japanese : FaceRole::Chinese);
    add(FaceRole::Plain);
    return order;
}

}  // namespace platform
