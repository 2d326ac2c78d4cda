#pragma once
// Rendered UI text at the pixel size a text is drawn, one white texture per string, typeface,
// size and wrapping width (the renderer tints it). Texts not drawn for a while are let go. The
// game writes in Andika; what is not the game (the stand-in ads) in plain DejaVu Sans. Each
// face is looked up by its family and opened when a text first asks for it.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/UiElements.h"
#include "platform/FontLookup.h"
#include "platform/TextureCache.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

/// The font families of the two typefaces.
struct TextFamilies {
    std::string game = "Andika";        ///< Debian's fonts-sil-andika
    std::string plain = "DejaVu Sans";  ///< Debian's fonts-dejavu-core
};

class TextCache {
public:
    static constexpr long kKeepFrames = 120;

    /// Finds its fonts through `fonts`, which must outlive it. A typeface whose font is missing
    /// is set in the other's; without either, no text is drawn.
    TextCache(SDL_Renderer* renderer, FontLookup& fonts, TextFamilies families = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Why the game's font could not be opened, or "" (also when it was not found, which the
    /// lookup has logged, or has not been asked for yet).
    const std::string& error() const { return game_.error; }
    /// The same for the plain font.
    const std::string& plainError() const { return plain_.error; }

    /// Called at the start of each drawn frame; drops texts unused for kKeepFrames frames.
    void beginFrame();
    /// `text` with lines `lineHeight` pixels tall, wrapped and centred within `wrapWidth`
    /// pixels; a null texture when it cannot be rendered, with `error` saying why unless the
    /// lookup has already told that both fonts are missing.
    Texture texture(std::string_view text, engine::Typeface typeface, float lineHeight,
                    float wrapWidth, std::string& error);

private:
    struct Face {
        std::string family;
        bool tried = false;
        TTF_Font* font = nullptr;
        float heightPerPoint = 1.0f;
        int pointSize = 0;
        std::string error;
    };
    /// The face's font, opened at its first use; null when it cannot be had.
    TTF_Font* opened(Face& face);
    struct Entry {
        Texture texture;
        long lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    FontLookup* fonts_;
    bool ttfStarted_ = false;
    Face game_;
    Face plain_;
    long frame_ = 0;
    std::string key_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
