/*
 * Renders strings as white textures through SDL_ttf and keeps them for reuse. A line height
 * becomes a point size through a ratio measured when the font opens, and the font is resized only
 * when its last size differs. Lookups stamp entries with the frame number that beginFrame()
 * advances, and entries left unstamped too long are destroyed. The cache owns the textures it
 * returns, so callers must not destroy them.
 */
#include "platform/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The font is measured once at this size to turn line heights into point sizes.
constexpr int kProbePoints = 100;
// Wrapping widths are rounded to this many pixels so a resize does not re-render every frame.
constexpr int kWrapStep = 8;
}  // namespace

void TextCache::Face::open(const std::filesystem::path& file) {
    font = TTF_OpenFont(file.string().c_str(), kProbePoints);
    if (font == nullptr) {
        error = file.string() + ": cannot open the font (" + TTF_GetError() + ")";
        return;
    }
    pointSize = kProbePoints;
    // If lines are 150 pixels tall at 100 points, the ratio is 1.5 and a 30-pixel line later asks
    // for 20 points.
    heightPerPoint = static_cast<float>(TTF_FontHeight(font)) / kProbePoints;
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
}

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile,
                     const std::filesystem::path& plainFontFile)
    : renderer_(renderer) {
    if (TTF_Init() != 0) {
        game_.error = std::string("cannot start the font renderer (") + TTF_GetError() + ")";
        plain_.error = game_.error;
        return;
    }
    ttfStarted_ = true;
    game_.open(fontFile);
    plain_.open(plainFontFile);
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture.texture);
    for (Face* face : {&game_, &plain_})
        if (face->font != nullptr) TTF_CloseFont(face->font);
    // Fonts must be closed before this, and it runs only if TTF_Init() succeeded.
    if (ttfStarted_) TTF_Quit();
}

void TextCache::beginFrame() {
    ++frame_;
    std::erase_if(entries_, [&](auto& kv) {
        // An entry last used in frame 10 survives frame 130 and goes in frame 131.
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        SDL_DestroyTexture(kv.second.texture.texture);
        return true;
    });
}

Texture TextCache::texture(std::string_view text, engine::Typeface typeface, float lineHeight,
                           float wrapWidth, std::string& error) {
    if (game_.font == nullptr) {
        error = game_.error;
        return {};
    }
    // When the plain font is missing, plain texts also take the "g " key and share entries with
    // the game's texts.
    const bool plain = typeface == engine::Typeface::Plain && plain_.font != nullptr;
    Face& face = plain ? plain_ : game_;
    const int points = std::max(1, static_cast<int>(std::lround(lineHeight / face.heightPerPoint)));
    // A width of 203 becomes 200 and 205 becomes 208; the result is at least one step.
    const int wrap =
        std::max(kWrapStep, static_cast<int>(std::lround(wrapWidth / kWrapStep)) * kWrapStep);
    // The text comes last, after fields that contain no spaces, so spaces in it cannot make two
    // different requests share a key.
    key_.assign(plain ? "p " : "g ")
        .append(std::to_string(points))
        .append(1, ' ')
        .append(std::to_string(wrap))
        .append(1, ' ')
        .append(text);
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (points != face.pointSize) {
        if (TTF_SetFontSize(face.font, points) != 0) {
            error = std::string("cannot size the font (") + TTF_GetError() + ")";
            return {};
        }
        face.pointSize = points;
    }
    // A string_view need not end in a null character, which the C call relies on.
    const std::string copy(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        face.font, copy.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (surface == nullptr) {
        error = "cannot render the text \"" + copy + "\" (" + TTF_GetError() + ")";
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is taken here because the surface is freed on the next line.
    const Texture made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        error = std::string("cannot make a text texture (") + SDL_GetError() + ")";
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entries_.emplace(key_, Entry{made, frame_});
    return made;
}

}  // namespace platform
