#pragma once
// One font file, opened for shaping (HarfBuzz) and drawing (FreeType) at one size at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace platform {

class FontFace {
public:
    /// Opens face `index` of the file; see error() when it cannot be read.
    FontFace(FT_Library library, const std::filesystem::path& file, int index = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool ok() const { return face_ != nullptr; }
    /// Why the face is not there, naming the file; "" when it is.
    const std::string& error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

    /// Whether the face draws this character.
    bool has(char32_t c) const;
    /// Sets the size, in pixels to the em, for the shaping and drawing that follow.
    void setPixelSize(float pixelsPerEm);
    /// The face's line height (ascent + descent + gap) and ascent for one pixel to the em.
    float lineHeightPerEm() const { return lineHeightPerEm_; }
    float ascentPerEm() const { return ascentPerEm_; }

    FT_Face ft() const { return face_; }
    hb_font_t* hb() const { return hb_; }

private:
    std::filesystem::path file_;
    std::string error_;
    FT_Face face_ = nullptr;
    hb_font_t* hb_ = nullptr;
    float lineHeightPerEm_ = 1.2f;
    float ascentPerEm_ = 0.9f;
    float size_ = 0.0f;
};

}  // namespace platform
