#pragma once
// Rendered UI text at the pixel size a text is drawn, one white texture per string, look, size
// and box (the renderer tints it). A text is laid out to fit its box: wrapped at its width, and
// drawn smaller, down to kSmallest of its size, when its lines would not fit; past that the
// renderer scales it down, so a text never spills past its panel or button. Texts not drawn for
// a while are let go.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/UiElements.h"
#include "engine/text/Languages.h"
#include "platform/TextureCache.h"
#include "platform/text/TextFaces.h"
#include "platform/text/TextLayout.h"

namespace platform {

/// How a text is drawn, besides its words.
struct TextLook {
    engine::Typeface typeface = engine::Typeface::Game;
    const engine::Language* language = &engine::english();
    engine::TextAlign align = engine::TextAlign::Centre;
};

/// A text as drawn: its texture, whose drawn part lies `pad` pixels in from each edge.
struct DrawnText {
    Texture texture;
    float pad = 0.0f;
    /// The drawn part: the lines as laid out, pixels.
    float inkWidth = 0.0f, inkHeight = 0.0f;
    /// The size the text was laid out at, against the size asked for (1 when it fitted).
    float scale = 1.0f;
    int lines = 0;
    /// Characters no face could draw (left out); the face that would have was still on its
    /// way when `waiting` (the text is then drawn again once it comes).
    std::vector<char32_t> missing;
    bool waiting = false;
    std::string error;
};

class TextCache {
public:
    static constexpr long kKeepFrames = 120;
    /// The smallest a text is drawn to fit its box, against the size it asks for.
    static constexpr float kSmallest = 0.6f;

    /// Draws with `renderer`, finding whole faces through `fonts` (which must outlive it);
    /// faces() says which faces there are before the first text.
    TextCache(SDL_Renderer* renderer, FontLookup& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Why there is no text at all, or "" when text can be drawn.
    const std::string& error() const { return faces_.error(); }
    TextFaces& faces() { return faces_; }

    /// Called at the start of each drawn frame; drops texts unused for kKeepFrames frames.
    void beginFrame();
    /// `text` with lines `lineHeight` pixels tall, fitted to a box of `boxWidth` x `boxHeight`
    /// pixels. The result lives until the next beginFrame.
    const DrawnText& text(std::string_view text, const TextLook& look, float lineHeight,
                          float boxWidth, float boxHeight);
    /// The lines `text` would be laid out in (what text() draws), for measuring.
    TextLines lines(std::string_view text, const TextLook& look, float lineHeight, float wrapWidth);

private:
    struct Entry {
        DrawnText drawn;
        long lastUsed = 0;
    };
    DrawnText render(std::string_view text, const TextLook& look, float lineHeight, float boxWidth,
                     float boxHeight);

    SDL_Renderer* renderer_;
    TextFaces faces_;
    long frame_ = 0;
    std::string key_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
