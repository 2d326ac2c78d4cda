#include "platform/text/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace platform {

namespace {

bool ignorable(char32_t c) {
    return c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0x2060 ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool wide(char32_t c) {  // Chinese and Japanese, whose lines may break between any two
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing marks that never start a line, opening ones that never end it.
bool noBreakBefore(char32_t c) {
    constexpr char32_t kClosing[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF09,
                                     0x300D, 0x300F, 0x3011, 0x3009, 0x300B, 0x30FC, 0x2026,
                                     0xFF1A, 0xFF1B, 0x30FB, 0x201D, 0x3063, 0x3083, 0x3085,
                                     0x3087, 0x30C3, 0x30E3, 0x30E5, 0x30E7};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}
bool noBreakAfter(char32_t c) {
    constexpr char32_t kOpening[] = {0xFF08, 0x300C, 0x300E, 0x3010, 0x3008, 0x300A, 0x201C};
    return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

bool breakAfter(const std::u32string& p, std::size_t i) {
    if (i + 1 >= p.size()) return true;
    const char32_t c = p[i], next = p[i + 1];
    if (c == U' ') return next != U' ';
    if (next == U' ') return false;
    return (wide(c) || wide(next)) && !noBreakBefore(next) && !noBreakAfter(c);
}

struct BufferDeleter {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

// One paragraph: its characters, the face of each, their embedding levels.
struct Paragraph {
    std::u32string text;
    std::vector<unsigned> source;  // index of each character in the whole text
    std::vector<int> face;         // into the request's faces
    std::vector<FriBidiLevel> levels;
    bool rightToLeft = false;
};

struct Run {
    std::size_t begin, end;
    int face;
    FriBidiLevel level;
};

class Layouter {
public:
    Layouter(TextFaces& faces, const TextRequest& r, TextLines& out)
        : faces_(faces), r_(r), out_(out), buffer_(hb_buffer_create()) {
        opened_.assign(r.faces.size(), nullptr);
        tried_.assign(r.faces.size(), false);
    }

    void run() {
        int primary = -1;
        for (std::size_t i = 0; i < r_.faces.size() && primary < 0; ++i)
            if (face(static_cast<int>(i)) != nullptr) primary = static_cast<int>(i);
        if (primary < 0) return;
        // Every face is sized by the game's own, so that letters of two faces side by side
        // (a name in Latin letters inside Arabic) look the same size.
        const FontFace* game = faces_.face(FaceRole::Game);
        const FontFace& p = game != nullptr ? *game : *opened_[static_cast<std::size_t>(primary)];
        em_ = r_.lineHeight / p.lineHeightPerEm();
        ascent_ = p.ascentPerEm() * em_;
        out_.pixelsPerEm = em_;
        language_ = hb_language_from_string(r_.language->code.data(),
                                            static_cast<int>(r_.language->code.size()));

        const std::u32string all = decodeUtf8(r_.text);
        Paragraph para;
        int last = -1;
        for (std::size_t i = 0; i <= all.size(); ++i) {
            if (i == all.size() || all[i] == U'\n') {
                paragraph(para);
                para = {};
                last = -1;
                continue;
            }
            const char32_t c = all[i];
            if (c < 0x20) continue;
            const int f = faceFor(c, last);
            if (f < 0) {
                if (std::find(out_.missing.begin(), out_.missing.end(), c) == out_.missing.end())
                    out_.missing.push_back(c);
                continue;
            }
            para.text += c;
            para.source.push_back(static_cast<unsigned>(i));
            para.face.push_back(f);
            last = f;
        }
        for (auto& [begin, end, width, rightToLeft] : lines_) {
            const float x = r_.align == LineAlign::Centre ? (out_.width - width) * 0.5f
                            : rightToLeft                 ? out_.width - width
                                                          : 0.0f;
            for (std::size_t g = begin; g < end; ++g) out_.glyphs[g].x += x;
        }
        out_.height = static_cast<float>(out_.lines) * r_.lineHeight;
    }

private:
    FontFace* face(int i) {
        const auto k = static_cast<std::size_t>(i);
        if (!tried_[k]) {
            tried_[k] = true;
            opened_[k] = faces_.face(r_.faces[k]);
            if (opened_[k] == nullptr && faces_.fetching(r_.faces[k])) out_.waiting = true;
            if (opened_[k] != nullptr) opened_[k]->setPixelSize(sizeOf(r_.faces[k]));
        }
        return opened_[k];
    }

    // The face a character is drawn in: the one before it when that face has it (a space or a
    // digit stays with its word), else the first that has it; -1 when none has.
    int faceFor(char32_t c, int last) {
        if (last >= 0 && (ignorable(c) || opened_[static_cast<std::size_t>(last)]->has(c)))
            return last;
        // Digits and marks before any letter (a key's "7", a progress "2 _ _") are the game's
        // own, in every language; after letters they go with them.
        if (last < 0 && c < 0x80 && !std::isalpha(static_cast<int>(c)))
            for (std::size_t i = 0; i < r_.faces.size(); ++i)
                if (r_.faces[i] == FaceRole::Game)
                    if (FontFace* f = face(static_cast<int>(i)); f != nullptr && f->has(c))
                        return static_cast<int>(i);
        for (std::size_t i = 0; i < r_.faces.size(); ++i)
            if (FontFace* f = face(static_cast<int>(i)); f != nullptr && f->has(c))
                return static_cast<int>(i);
        return ignorable(c) && last >= 0 ? last : -1;
    }

    float sizeOf(FaceRole role) const {
        return (em_ > 0.0f ? em_ : 32.0f) * faces_.file(role).scale;
    }

    void shape(const Paragraph& p, const Run& run) {
        FontFace& f = *opened_[static_cast<std::size_t>(run.face)];
        f.setPixelSize(sizeOf(r_.faces[static_cast<std::size_t>(run.face)]));
        hb_buffer_t* b = buffer_.get();
        hb_buffer_clear_contents(b);
        // The whole paragraph goes in, so a run is shaped knowing the letters around it.
        hb_buffer_add_utf32(b, reinterpret_cast<const uint32_t*>(p.text.data()),
                            static_cast<int>(p.text.size()), static_cast<unsigned>(run.begin),
                            static_cast<int>(run.end - run.begin));
        hb_buffer_set_direction(b, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_language(b, language_);
        hb_buffer_guess_segment_properties(b);
        hb_shape(f.hb(), b, nullptr, 0);
    }

    void paragraph(Paragraph& p) {
        const auto n = static_cast<FriBidiStrIndex>(p.text.size());
        std::vector<FriBidiCharType> types(p.text.size());
        std::vector<FriBidiBracketType> brackets(p.text.size());
        p.levels.assign(p.text.size(), 0);
        const auto* chars = reinterpret_cast<const FriBidiChar*>(p.text.data());
        if (n > 0) {
            fribidi_get_bidi_types(chars, n, types.data());
            fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
            // A paragraph runs the way its first letter reads (an advert's English inside the
            // Arabic game reads left to right); one without letters, the language's way.
            FriBidiParType base = r_.language->rightToLeft ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                                    p.levels.data()) == 0)
                std::fill(p.levels.begin(), p.levels.end(), r_.language->rightToLeft ? 1 : 0);
            else
                p.rightToLeft = base == FRIBIDI_PAR_RTL;
        }

        // What each character adds to a line's width, from the paragraph shaped once.
        std::vector<float> advance(p.text.size(), 0.0f);
        for (const Run& run : runs(p, 0, p.text.size())) {
            shape(p, run);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_.get(), &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_.get(), &count);
            for (unsigned g = 0; g < count; ++g)
                advance[info[g].cluster] += static_cast<float>(pos[g].x_advance) / 64.0f;
        }

        // Greedy lines: as many pieces (up to a break) as the width takes.
        std::size_t lineBegin = 0, pieceBegin = 0;
        float lineWidth = 0.0f;
        auto spacesWidth = [&](std::size_t b, std::size_t e) {
            float w = 0.0f;
            while (e > b && p.text[e - 1] == U' ') w += advance[--e];
            return w;
        };
        for (std::size_t i = 0; i < p.text.size(); ++i) {
            if (!breakAfter(p.text, i)) continue;
            float piece = 0.0f;
            for (std::size_t k = pieceBegin; k <= i; ++k) piece += advance[k];
            const float inked = piece - spacesWidth(pieceBegin, i + 1);
            if (r_.wrapWidth > 0.0f && pieceBegin > lineBegin && lineWidth + inked > r_.wrapWidth) {
                line(p, lineBegin, pieceBegin);
                lineBegin = pieceBegin;
                lineWidth = 0.0f;
            }
            lineWidth += piece;
            pieceBegin = i + 1;
        }
        line(p, lineBegin, p.text.size());
    }

    // Runs of one level and one face in [begin, end), in the order they are read.
    std::vector<Run> runs(const Paragraph& p, std::size_t begin, std::size_t end) const {
        std::vector<Run> out;
        for (std::size_t i = begin; i < end; ++i) {
            if (!out.empty() && out.back().face == p.face[i] && out.back().level == p.levels[i])
                out.back().end = i + 1;
            else
                out.push_back({i, i + 1, p.face[i], p.levels[i]});
        }
        return out;
    }

    void line(const Paragraph& p, std::size_t begin, std::size_t end) {
        while (end > begin && p.text[end - 1] == U' ') --end;  // trailing spaces take no room
        std::vector<Run> order = runs(p, begin, end);
        // The runs as drawn: from the highest level down to the lowest odd one, every stretch
        // at that level or above turns round (the bidirectional algorithm's rule L2).
        int highest = 0, lowestOdd = 127;  // levels run to 125
        for (const Run& r : order) {
            highest = std::max(highest, static_cast<int>(r.level));
            if (r.level % 2) lowestOdd = std::min(lowestOdd, static_cast<int>(r.level));
        }
        for (int level = highest; level >= lowestOdd && level > 0; --level)
            for (std::size_t i = 0; i < order.size();) {
                if (order[i].level < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < order.size() && order[j].level >= level) ++j;
                std::reverse(order.begin() + static_cast<long>(i),
                             order.begin() + static_cast<long>(j));
                i = j;
            }

        const std::size_t first = out_.glyphs.size();
        const float baseline = static_cast<float>(out_.lines) * r_.lineHeight + ascent_;
        float x = 0.0f;
        for (const Run& run : order) {
            shape(p, run);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_.get(), &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_.get(), &count);
            FontFace* f = opened_[static_cast<std::size_t>(run.face)];
            const float size = sizeOf(r_.faces[static_cast<std::size_t>(run.face)]);
            for (unsigned g = 0; g < count; ++g) {
                out_.glyphs.push_back({f, info[g].codepoint, p.source[info[g].cluster], size,
                                       x + static_cast<float>(pos[g].x_offset) / 64.0f,
                                       baseline - static_cast<float>(pos[g].y_offset) / 64.0f});
                x += static_cast<float>(pos[g].x_advance) / 64.0f;
            }
        }
        lines_.push_back({first, out_.glyphs.size(), x, p.rightToLeft});
        out_.width = std::max(out_.width, x);
        ++out_.lines;
    }

    TextFaces& faces_;
    const TextRequest& r_;
    TextLines& out_;
    std::unique_ptr<hb_buffer_t, BufferDeleter> buffer_;
    std::vector<FontFace*> opened_;
    std::vector<bool> tried_;
    hb_language_t language_ = HB_LANGUAGE_INVALID;
    float em_ = 0.0f, ascent_ = 0.0f;
    struct Line {
        std::size_t begin, end;
        float width;
        bool rightToLeft;
    };
    std::vector<Line> lines_;
};

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int length = b < 0x80         ? 1
                           : (b >> 5) == 6  ? 2
                           : (b >> 4) == 14 ? 3
                           : (b >> 3) == 30 ? 4
                                            : 0;
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool good = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            good = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out += good ? c : U'\uFFFD';
        i += good ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

TextLines layOut(TextFaces& faces, const TextRequest& request) {
    TextLines out;
    Layouter(faces, request, out).run();
    return out;
}

}  // namespace platform
