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

TextCache::TextCache(SDL_Renderer* renderer, FontLookup& fonts, TextFamilies families)
    : renderer_(renderer), fonts_(&fonts) {
    game_.family = std::move(families.game);
    plain_.family = std::move(families.plain);
    if (TTF_Init() != 0) {
        game_.error = std::string("cannot start the font renderer (") + TTF_GetError() + ")";
        plain_.error = game_.error;
        game_.tried = plain_.tried = true;
        return;
    }
    ttfStarted_ = true;
}

TTF_Font* TextCache::opened(Face& face) {
    if (face.tried) return face.font;
    face.tried = true;
    const std::optional<FontFile> file = fonts_->find(face.family);
    if (!file) return nullptr;
    face.font = TTF_OpenFontIndex(file->path.string().c_str(), kProbePoints, file->index);
    if (face.font == nullptr) {
        face.error = file->path.string() + ": cannot open the font (" + TTF_GetError() + ")";
        return nullptr;
    }
    face.pointSize = kProbePoints;
    face.heightPerPoint = static_cast<float>(TTF_FontHeight(face.font)) / kProbePoints;
    TTF_SetFontWrappedAlign(face.font, TTF_WRAPPED_ALIGN_CENTER);
    return face.font;
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture.texture);
    for (Face* face : {&game_, &plain_})
        if (face->font != nullptr) TTF_CloseFont(face->font);
    if (ttfStarted_) TTF_Quit();
}

void TextCache::beginFrame() {
    ++frame_;
    std::erase_if(entries_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        SDL_DestroyTexture(kv.second.texture.texture);
        return true;
    });
}

Texture TextCache::texture(std::string_view text, engine::Typeface typeface, float lineHeight,
                           float wrapWidth, std::string& error) {
    // Each typeface stands in for the other when its own font is missing: words in the wrong
    // letters beat no words (the parents' gate asks in words).
    Face& wanted = typeface == engine::Typeface::Plain ? plain_ : game_;
    Face& other = &wanted == &game_ ? plain_ : game_;
    if (opened(wanted) == nullptr && opened(other) == nullptr) {
        error = !game_.error.empty() ? game_.error : plain_.error;
        return {};
    }
    Face& face = wanted.font != nullptr ? wanted : other;
    const bool plain = &face == &plain_;
    const int points = std::max(1, static_cast<int>(std::lround(lineHeight / face.heightPerPoint)));
    const int wrap =
        std::max(kWrapStep, static_cast<int>(std::lround(wrapWidth / kWrapStep)) * kWrapStep);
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
    const std::string copy(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        face.font, copy.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (surface == nullptr) {
        error = "cannot render the text \"" + copy + "\" (" + TTF_GetError() + ")";
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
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
