/*
 * Opens each face when it is first asked for and keeps it in a slot numbered by its role. face()
 * tries a given file, then the cut-down copy, then the page's fetch, then the lookup by family. A
 * failure is remembered in the slot, so later calls return null without trying again. chain() is
 * separate from this state: it only orders the roles to try.
 */
#include "platform/text/TextFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace platform {

namespace {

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

TextFaces::TextFaces(FontLookup* lookup) : lookup_(lookup) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        error_ = "cannot start the font renderer (FreeType)";
    }
}

TextFaces::~TextFaces() {
    // The faces go before their library: FT_Done_FreeType frees the faces still open, and their
    // own destructors would then free them a second time.
    for (Slot& s : slots_) s.face.reset();
    if (library_ != nullptr) FT_Done_FreeType(library_);
}

void TextFaces::setFaces(std::vector<FaceFile> files, std::filesystem::path dataFonts) {
    files_ = std::move(files);
    dataFonts_ = std::move(dataFonts);
}

void TextFaces::fail(Slot& slot, std::string why) {
    slot.failed = true;
    failures_.push_back(std::move(why));
}

FontFace* TextFaces::face(FaceRole role) {
    const auto k = static_cast<std::size_t>(role);
    Slot& slot = slots_[k];
    if (slot.face) return slot.face.get();
    // The list is indexed by role, so it has to hold one entry for every role, in the order of the
    // enum; with any other count no face opens.
    if (slot.failed || library_ == nullptr || files_.size() != slots_.size()) return nullptr;
    const FaceFile& f = files_[k];
    // A file set by setFile skips the whole search below and is opened as its face 0.
    std::filesystem::path file = given_[k];
    int index = 0;
    std::string whence;
    if (file.empty()) {
        std::error_code ec;
        const std::filesystem::path cut = dataFonts_ / f.file;
        if (!dataFonts_.empty() && std::filesystem::is_regular_file(cut, ec)) {
            file = cut;
        } else if (fetch_ && !f.withThePage) {
            // The page brings the face when a text first needs it; until then the text waits.
            if (!slot.fetching) fetch_(f.file);
            // The flag keeps the fetch to one request. Later calls come through here again and
            // open the face once the file is in the folder.
            slot.fetching = true;
            return nullptr;
        } else if (auto found = lookup_ != nullptr ? lookup_->find(f.family) : std::nullopt) {
            file = found->path;
            index = found->index;
        } else {
            // The lookup has said that the family is nowhere; the texts go to the next face.
            if (lookup_ == nullptr) fail(slot, cut.string() + ": not found");
            slot.failed = true;
            return nullptr;
        }
        // Only a face found by the search gets this hint; an error in a given file stands without
        // it.
        whence = "; the face comes with " + f.package;
    }
    auto opened = std::make_unique<FontFace>(library_, file, index);
    if (!opened->ok()) {
        fail(slot, opened->error() + whence);
        return nullptr;
    }
    slot.face = std::move(opened);
    slot.fetching = false;
    return slot.face.get();
}

std::vector<FaceRole> TextFaces::chain(engine::Typeface typeface, engine::Script script) {
    std::vector<FaceRole> order;
    // A role keeps its first, best place: Plain typeface with Arabic gives Plain, Arabic, Game,
    // Greek, Devanagari, Chinese.
    auto add = [&](FaceRole r) {
        if (std::find(order.begin(), order.end(), r) == order.end()) order.push_back(r);
    };
    if (typeface == engine::Typeface::Plain) add(FaceRole::Plain);
    add(roleOf(script));
    add(FaceRole::Game);
    add(FaceRole::Greek);
    add(FaceRole::Arabic);
    add(FaceRole::Devanagari);
    // The two share many characters, so just one is in a chain: Japanese for Japanese text,
    // Chinese for every other script.
    add(script == engine::Script::Japanese ? FaceRole::Japanese : FaceRole::Chinese);
    add(FaceRole::Plain);
    return order;
}

}  // namespace platform
