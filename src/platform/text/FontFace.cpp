/*
 * Opens one font through FreeType, keeps its line metrics per em, and wraps the same face for
 * HarfBuzz, so that shaping and drawing share one size. A failed opening leaves the face null and
 * a message in error_.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <cmath>

namespace platform {

FontFace::FontFace(FT_Library library, const std::filesystem::path& file, int index) : file_(file) {
    if (const FT_Error e = FT_New_Face(library, file.c_str(), index, &face_); e != 0) {
        face_ = nullptr;
        error_ =
            file.string() + ": cannot open the font (FreeType error " + std::to_string(e) + ")";
        return;
    }
    if (!FT_IS_SCALABLE(face_)) {
        FT_Done_Face(face_);
        face_ = nullptr;
        error_ = file.string() + ": not a scalable font";
        return;
    }
    const float em = static_cast<float>(face_->units_per_EM);
    lineHeightPerEm_ = static_cast<float>(face_->height) / em;
    ascentPerEm_ = static_cast<float>(face_->ascender) / em;
    // HarfBuzz takes its scale from the face's current size when it wraps it, so a size must be
    // set first.
    setPixelSize(32.0f);
    hb_ = hb_ft_font_create_referenced(face_);
}

FontFace::~FontFace() {
    if (hb_ != nullptr) hb_font_destroy(hb_);
    if (face_ != nullptr) FT_Done_Face(face_);
}

bool FontFace::has(char32_t c) const {
    return face_ != nullptr && FT_Get_Char_Index(face_, c) != 0;
}

// At 72 dpi a point is a pixel, so 32 pixels go in as 2048.
void FontFace::setPixelSize(float pixelsPerEm) {
    if (face_ == nullptr || pixelsPerEm == size_) return;
    size_ = pixelsPerEm;
    // 26.6 fixed point, as FreeType measures.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64.0f)), 72, 72);
    // HarfBuzz keeps the scale it last read; untold, it would go on giving advances for the old
    // size.
    if (hb_ != nullptr) hb_ft_font_changed(hb_);
}

}  // namespace platform
