#pragma once
// Rendered UI text: the Andika font at the pixel size a text is drawn, one white texture per
// string, size and wrapping width (the renderer tints it). Texts not drawn for a while are let go.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/TextureCache.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class TextCache {
public:
    /// The game's font, installed by the system's fonts-sil-andika package.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    static constexpr long kKeepFrames = 120;

    /// Opens the font; a missing font leaves the cache without text (see error()).
    explicit TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile = kFontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Why there is no font, or "" when text can be drawn.
    const std::string& error() const { return error_; }

    /// Called at the start of each drawn frame; drops texts unused for kKeepFrames frames.
    void beginFrame();
    /// `text` with lines `lineHeight` pixels tall, wrapped and centred within `wrapWidth`
    /// pixels; a null texture with `error` set when it cannot be rendered.
    Texture texture(std::string_view text, float lineHeight, float wrapWidth, std::string& error);

private:
    struct Entry {
        Texture texture;
        long lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
    float heightPerPoint_ = 1.0f;
    int pointSize_ = 0;
    long frame_ = 0;
    std::string error_;
    std::string key_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
