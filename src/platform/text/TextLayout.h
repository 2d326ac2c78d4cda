#pragma once
// Lays a text out in lines, as a reader of its language expects: each character in the first
// face that draws it, right-to-left and mixed runs put in order (FriBidi), every run shaped
// (HarfBuzz: joined Arabic letters, Devanagari clusters), lines broken at spaces (and between
// Chinese and Japanese characters) to fit a width.

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Languages.h"
#include "platform/text/TextFaces.h"

namespace platform {

enum class LineAlign { Centre, Start };

struct TextRequest {
    std::string_view text;        ///< UTF-8; '\n' starts a new line
    std::vector<FaceRole> faces;  ///< best first (TextFaces::chain)
    const engine::Language* language = &engine::english();
    float lineHeight = 16.0f;  ///< pixels
    float wrapWidth = 0.0f;    ///< pixels; 0 for no wrapping
    LineAlign align = LineAlign::Centre;
};

struct PlacedGlyph {
    FontFace* face;
    unsigned glyph;   ///< the face's glyph number
    unsigned source;  ///< the index (in characters) of the first character it draws
    float size;       ///< pixels to the em
    float x, y;       ///< its origin on the baseline, pixels from the text's top left
};

struct TextLines {
    std::vector<PlacedGlyph> glyphs;  ///< line by line, each line left to right as drawn
    float width = 0.0f;               ///< the widest line, pixels
    float height = 0.0f;              ///< every line, pixels
    int lines = 0;
    float pixelsPerEm = 0.0f;
    std::vector<char32_t> missing;  ///< characters no face draws (left out)
    bool waiting = false;           ///< a face was not there yet (the page fetches it)
};

/// Lays `request` out with the faces of `faces`.
TextLines layOut(TextFaces& faces, const TextRequest& request);

/// The characters of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace platform
