#pragma once
// The faces the game's words are drawn in, and which of them draws what: the game's own rounded
// letters (Latin and Cyrillic), plain ones for what is not the game (the stand-in ads), and a
// well-made face for each other writing (Greek, Arabic, Devanagari, Chinese, Japanese). A face is
// opened the first time a text needs it; the game's data folder may carry a face cut down to the
// game's own characters (fonts/), which then serves in place of the system's.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/UiElements.h"
#include "engine/text/Languages.h"
#include "platform/text/FontFace.h"

namespace platform {

enum class FaceRole { Game, Plain, Greek, Arabic, Devanagari, Chinese, Japanese };
inline constexpr int kFaceRoles = 7;

/// Where a face is found: its cut-down copy in the data folder, else the system's file.
struct FaceFile {
    FaceRole role;
    const char* dataFile;  ///< in <game data>/fonts/
    const char* system;    ///< installed by the system's font packages
    int systemIndex;       ///< the face's number in a collection file
    const char* package;   ///< the Debian package that installs it, for the message
    float scale;           ///< its size against the game's face at the same line height
};
const std::array<FaceFile, kFaceRoles>& faceFiles();
const FaceFile& faceFile(FaceRole role);

class TextFaces {
public:
    /// `dataFonts`: the data folder's fonts/ ("" for none). `fetch` is asked for a face the
    /// data folder should have but does not have yet (the page fetches it); may be empty.
    TextFaces(std::filesystem::path dataFonts, std::function<void(const std::string&)> fetch = {});
    ~TextFaces();
    TextFaces(const TextFaces&) = delete;
    TextFaces& operator=(const TextFaces&) = delete;

    /// Where the game data's cut-down faces are; changes nothing once a face is open.
    void setDataFonts(const std::filesystem::path& dataFonts) {
        if (opened_ == 0) dataFonts_ = dataFonts;
    }
    /// Draws `role` from this file instead (a test's missing font, a face found elsewhere).
    void setFile(FaceRole role, std::filesystem::path file) {
        files_[static_cast<std::size_t>(role)] = std::move(file);
    }
    /// Says how to bring a face the data folder lacks (see the constructor).
    void setFetch(std::function<void(const std::string&)> fetch) { fetch_ = std::move(fetch); }

    /// Why nothing can be drawn at all, or "".
    const std::string& error() const { return error_; }

    /// The faces to try for a text, best first: its typeface's, then its writing's, then every
    /// other face, so that a word of another writing (a language's own name) still shows. Only
    /// the faces a text's characters need are opened (the page fetches each when first needed).
    static std::vector<FaceRole> chain(engine::Typeface typeface, engine::Script script);
    /// The face, opened if it can be; nullptr (its reason logged by the caller through
    /// lastError) when it cannot yet.
    FontFace* face(FaceRole role);
    /// Every face that could not be opened, one line each, oldest first.
    const std::vector<std::string>& failures() const { return failures_; }
    /// Whether the face is on its way (the page fetches it) rather than missing for good.
    bool fetching(FaceRole role) const { return slots_[static_cast<std::size_t>(role)].fetching; }
    /// Why the last face asked for could not be opened.
    const std::string& lastError() const { return lastError_; }
    /// Counts the faces opened so far: a text drawn while a face was missing is drawn again once
    /// this changes.
    int opened() const { return opened_; }

private:
    struct Slot {
        std::unique_ptr<FontFace> face;
        bool failed = false;
        bool fetching = false;
    };
    std::filesystem::path dataFonts_;
    std::function<void(const std::string&)> fetch_;
    FT_Library library_ = nullptr;
    std::string error_;
    std::string lastError_;
    std::vector<std::string> failures_;
    std::array<Slot, kFaceRoles> slots_;
    std::array<std::filesystem::path, kFaceRoles> files_;
    int opened_ = 0;
};

}  // namespace platform
