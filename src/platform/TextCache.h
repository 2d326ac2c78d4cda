#pragma once
// Rendered UI text at the pixel size a text is drawn, one white texture per string, typeface,
// size and wrapping width (the renderer tints it). Texts not drawn for a while are let go. The
// game writes in Andika; what is not the game (the stand-in ads) in plain DejaVu Sans.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/UiElements.h"
#include "platform/TextureCache.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class TextCache {
public:
    /// The game's font, installed by the system's fonts-sil-andika package.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    /// The plain font, installed by the system's fonts-dejavu-core package.
    static constexpr const char* kPlainFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr long kKeepFrames = 120;

    /// Opens the fonts. A missing game font leaves the cache without text (see error()); a
    /// missing plain font leaves plain texts in the game's font (see plainError()).
    explicit TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile = kFontFile,
                       const std::filesystem::path& plainFontFile = kPlainFontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Why there is no font, or "" when text can be drawn.
    const std::string& error() const { return game_.error; }
    /// Why plain texts are drawn in the game's font, or "" when they are not.
    const std::string& plainError() const { return plain_.error; }

    /// Called at the start of each drawn frame; drops texts unused for kKeepFrames frames.
    void beginFrame();
    /// `text` with lines `lineHeight` pixels tall, wrapped and centred within `wrapWidth`
    /// pixels; a null texture with `error` set when it cannot be rendered.
    Texture texture(std::string_view text, engine::Typeface typeface, float lineHeight,
                    float wrapWidth, std::string& error);

private:
    struct Face {
        TTF_Font* font = nullptr;
        float heightPerPoint = 1.0f;
        int pointSize = 0;
        std::string error;

        void open(const std::filesystem::path& file);
    };
    struct Entry {
        Texture texture;
        long lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    Face game_;
    Face plain_;
    long frame_ = 0;
    std::string key_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
