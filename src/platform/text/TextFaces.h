#pragma once
// The faces the game's words are drawn in (FaceFiles.h), opened the first time a text needs
// them, and which of them to try for a text. A face cut down to the game's characters in the
// data folder's fonts/ serves first; without it, the whole face of its family among the
// system's fonts (FontLookup).

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/UiElements.h"
#include "engine/text/Languages.h"
#include "platform/FontLookup.h"
#include "platform/text/FaceFiles.h"
#include "platform/text/FontFace.h"

namespace platform {

inline constexpr int kFaceRoles = 7;

class TextFaces {
public:
    /// Finds whole faces through `lookup` (may be null: cut-down ones only), which must outlive
    /// it.
    explicit TextFaces(FontLookup* lookup = nullptr);
    ~TextFaces();
    TextFaces(const TextFaces&) = delete;
    TextFaces& operator=(const TextFaces&) = delete;

    /// Which faces there are (data/fonts.json) and where their cut-down copies are (the data
    /// folder's fonts/, or "" for the system's whole faces only); called before the first text.
    void setFaces(std::vector<FaceFile> files, std::filesystem::path dataFonts);
    bool hasFaces() const { return !files_.empty(); }
    const FaceFile& file(FaceRole role) const { return files_[static_cast<std::size_t>(role)]; }
    /// Draws `role` from this file instead (a test's missing font, a face found elsewhere).
    void setFile(FaceRole role, std::filesystem::path file) {
        given_[static_cast<std::size_t>(role)] = std::move(file);
    }
    /// Says how to bring a face kept apart from the page's first download (see face()).
    void setFetch(std::function<void(const std::string&)> fetch) { fetch_ = std::move(fetch); }

    /// Why nothing can be drawn at all, or "".
    const std::string& error() const { return error_; }

    /// The faces to try for a text, best first: its typeface's, then its writing's, then every
    /// other face, so that a word of another writing (a language's own name) still shows. Only
    /// the faces a text's characters need are opened (the page fetches each when first needed).
    static std::vector<FaceRole> chain(engine::Typeface typeface, engine::Script script);
    /// The face, opened if it can be; nullptr when it cannot (yet).
    FontFace* face(FaceRole role);
    /// Every face that could not be opened, one line each, oldest first.
    const std::vector<std::string>& failures() const { return failures_; }
    /// Whether the face is on its way (the page fetches it) rather than missing for good.
    bool fetching(FaceRole role) const { return slots_[static_cast<std::size_t>(role)].fetching; }

private:
    struct Slot {
        std::unique_ptr<FontFace> face;
        bool failed = false;
        bool fetching = false;
    };
    void fail(Slot& slot, std::string why);

    FontLookup* lookup_;
    std::vector<FaceFile> files_;
    std::filesystem::path dataFonts_;
    std::function<void(const std::string&)> fetch_;
    FT_Library library_ = nullptr;
    std::string error_;
    std::vector<std::string> failures_;
    std::array<Slot, kFaceRoles> slots_;
    std::array<std::filesystem::path, kFaceRoles> given_;
};

}  // namespace platform
