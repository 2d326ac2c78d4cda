/*
 * Turns strings into white textures and keeps them between frames. text() builds a key from
 * everything that affects the picture and returns the stored entry, or calls render() to make one.
 * render() lays the text out through lines() at shrinking sizes until it fits, has draw() put the
 * glyphs on a surface and uploads that as a texture. beginFrame() advances the frame counter that
 * text() stamps on entries, and frees those left unused too long. The entries own their textures.
 */
#include "platform/TextCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Boxes are rounded down to this many pixels so a resize does not re-render every frame.
constexpr int kBoxStep = 8;
// The sizes tried, largest first, when a text does not fit its box.
constexpr float kSteps[] = {1.0f, 0.92f, 0.84f, 0.76f, 0.68f, TextCache::kSmallest};

// With a step of 8, 203 becomes 200, while anything below 8 becomes 8, so a box never shrinks to
// nothing.
int roundedDown(float v, int step) {
    return std::max(step, static_cast<int>(v / static_cast<float>(step)) * step);
}

// Blends each glyph's coverage into white pixels of `surface`, `pad` pixels in.
void draw(const TextLines& lines, SDL_Surface* surface, int pad) {
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int stride = surface->pitch / 4;
    for (const PlacedGlyph& g : lines.glyphs) {
        // Glyphs of different sizes can share a face, so the size is set before each load. The
        // bitmap lives in the face's single glyph slot and is valid only until the next load.
        g.face->setPixelSize(g.size);
        FT_Face ft = g.face->ft();
        if (FT_Load_Glyph(ft, g.glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& b = ft->glyph->bitmap;
        const int left = static_cast<int>(std::lround(g.x)) + pad + ft->glyph->bitmap_left;
        // FreeType measures bitmap_top upwards from the baseline while rows count downwards, hence
        // the minus.
        const int top = static_cast<int>(std::lround(g.y)) + pad - ft->glyph->bitmap_top;
        for (unsigned row = 0; row < b.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= surface->h) continue;
            for (unsigned col = 0; col < b.width; ++col) {
                const int x = left + static_cast<int>(col);
                if (x < 0 || x >= surface->w) continue;
                const Uint32 a = b.buffer[row * static_cast<unsigned>(b.pitch) + col];
                Uint32& p = pixels[y * stride + x];
                // Keeps the stronger coverage where glyphs overlap, so the faint edge of one
                // cannot thin out its neighbour.
                if (a > (p >> 24)) p = (a << 24) | 0x00FFFFFFu;
            }
        }
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLookup& fonts)
    : renderer_(renderer), faces_(&fonts) {}

// The textures belong to the renderer, so this cache has to be destroyed before it.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.drawn.texture.texture != nullptr) SDL_DestroyTexture(e.drawn.texture.texture);
}

void TextCache::beginFrame() {
    ++frame_;
    std::erase_if(entries_, [&](auto& kv) {
        // A text last used in frame 10 is still kept in frame 130 and dropped in frame 131.
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        if (kv.second.drawn.texture.texture != nullptr)
            SDL_DestroyTexture(kv.second.drawn.texture.texture);
        return true;
    });
}

TextLines TextCache::lines(std::string_view text, const TextLook& look, float lineHeight,
                           float wrapWidth) {
    TextRequest r{
        .text = text,
        .faces = TextFaces::chain(look.typeface, look.language->script),
        .language = look.language,
        .lineHeight = lineHeight,
        .wrapWidth = wrapWidth,
        .align = look.align == engine::TextAlign::Start ? LineAlign::Start : LineAlign::Centre,
    };
    return layOut(faces_, r);
}

const DrawnText& TextCache::text(std::string_view text, const TextLook& look, float lineHeight,
                                 float boxWidth, float boxHeight) {
    const int height = std::max(1, static_cast<int>(std::lround(lineHeight)));
    const int w = roundedDown(boxWidth, kBoxStep), h = roundedDown(boxHeight, kBoxStep);
    // The text comes last, so spaces or digits in it cannot be mistaken for the other fields. With
    // language code "en", a plain, start-aligned "Play" 20.4 pixels tall in a 203 x 50 box gives
    // "p en s 20 200x48 Play". Reusing the member string spares an allocation on most lookups.
    key_.assign(look.typeface == engine::Typeface::Plain ? "p " : "g ")
        .append(look.language->code)
        .append(look.align == engine::TextAlign::Start ? " s " : " c ")
        .append(std::to_string(height))
        .append(1, ' ')
        .append(std::to_string(w))
        .append(1, 'x')
        .append(std::to_string(h))
        .append(1, ' ')
        .append(text);
    auto it = entries_.find(key_);
    // A text waiting for a face is laid out again each time until the face is there.
    if (it != entries_.end() && it->second.drawn.waiting) {
        if (it->second.drawn.texture.texture != nullptr)
            SDL_DestroyTexture(it->second.drawn.texture.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        // Renders from the rounded sizes, not the ones passed in, so an entry is the same
        // whichever caller made it first.
        Entry e{render(text, look, static_cast<float>(height), static_cast<float>(w),
                       static_cast<float>(h)),
                frame_};
        it = entries_.emplace(key_, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    // References into an unordered_map survive later insertions, so adding other texts does not
    // invalidate this one.
    return it->second.drawn;
}

DrawnText TextCache::render(std::string_view text, const TextLook& look, float lineHeight,
                            float boxWidth, float boxHeight) {
    DrawnText out;
    if (!faces_.error().empty() || !faces_.hasFaces()) {
        out.error = faces_.hasFaces() ? faces_.error() : "no faces to draw text in";
        return out;
    }
    TextLines laid;
    // Each step wraps the text afresh, since smaller letters may fit more words on a line. A 20
    // pixel line is tried at 20, 18.4, 16.8 and so on down to 12; if even that is too big, the
    // last layout is kept.
    for (float step : kSteps) {
        laid = lines(text, look, lineHeight * step, boxWidth);
        out.scale = step;
        if (laid.waiting || (laid.width <= boxWidth && laid.height <= boxHeight)) break;
    }
    out.missing = laid.missing;
    out.waiting = laid.waiting;
    out.lines = laid.lines;
    if (laid.waiting) return out;  // drawn once every face it needs is there
    if (laid.glyphs.empty()) {
        // A layout without glyphs is an error only when it has no em size either; otherwise the
        // result simply carries no texture.
        if (laid.pixelsPerEm <= 0.0f)
            out.error =
                faces_.failures().empty() ? "no face could be opened" : faces_.failures().back();
        return out;
    }
    // Leaves room for strokes that reach outside the measured lines, which draw() would otherwise
    // clip. At 30 pixels per em this is 5 + 1 = 6 pixels on each side.
    const int pad = static_cast<int>(std::ceil(laid.pixelsPerEm * 0.15f)) + 1;
    const int w = static_cast<int>(std::ceil(laid.width)) + 2 * pad;
    const int h = static_cast<int>(std::ceil(laid.height)) + 2 * pad;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        out.error = std::string("cannot make a text surface (") + SDL_GetError() + ")";
        return out;
    }
    // Clear white rather than clear black: linear filtering mixes neighbouring texels, and black
    // ones would darken the edges of the letters.
    SDL_FillRect(surface, nullptr, 0x00FFFFFFu);
    draw(laid, surface, pad);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        out.error = std::string("cannot make a text texture (") + SDL_GetError() + ")";
        return out;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    out.texture = {texture, w, h};
    out.pad = static_cast<float>(pad);
    out.inkWidth = laid.width;
    out.inkHeight = laid.height;
    return out;
}

}  // namespace platform
