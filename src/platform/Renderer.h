#pragma once
// Draws a frame's DrawList with an SDL_Renderer: the 3:2 view letterboxed inside the output,
// sprites from SVG art at their on-screen size, particle systems in one batch each, and the UI
// (images, sliders and Andika text) on top. The same code draws the window and offscreen images.
//
// Only what shows is drawn: an item wholly behind opaque art drawn later (the kitchen's wall
// hides everything under it, the view's own background included) or outside the view is left
// out, and is not even rasterised; opaque art at full alpha is copied without blending. On SDL's
// software renderer, turned, mirrored and scaled art is drawn straight onto its pixels
// (SoftwareBlit.h) when the owner can hand them over.
//
// With art rasterised in the background, a new scene is shown once its art is ready: until then
// (at most kPatience) the frame is not drawn and the last picture stays. Later, an item
// whose art is still on its way is left out of the frames until it comes.

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/render/DrawList.h"
#include "platform/FontLookup.h"
#include "platform/TextCache.h"
#include "platform/TextureCache.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace platform {

class Renderer {
public:
    /// Colour of the bars around the view when the output is not 3:2.
    static constexpr SDL_Color kLetterbox{246, 232, 240, 255};
    /// Colour of the view under the scene's art.
    static constexpr SDL_Color kBackground{255, 250, 244, 255};
    /// A slider's look: its track, the part up to its value, and its handle with a rim.
    static constexpr SDL_Color kSliderTrack{232, 224, 242, 255};
    static constexpr SDL_Color kSliderFill{255, 178, 120, 255};
    static constexpr SDL_Color kSliderHandle{255, 255, 255, 255};
    static constexpr SDL_Color kSliderRim{214, 200, 228, 255};

    /// The surface a software renderer draws into, asked for each frame (it changes when a
    /// window is resized); empty, or null, where there is none to hand over.
    using SoftwareTarget = std::function<SDL_Surface*()>;

    /// Draws with `renderer` (not owned), with the fonts of `gameData` (the game's data folder)
    /// before the system's; problems with art and fonts are written to `log` once each.
    Renderer(SDL_Renderer* renderer, engine::Log& log, const std::filesystem::path& gameData,
             SoftwareTarget target = {}, Rastering rastering = Rastering::AtOnce);

    /// How long a new scene may wait for its art before it is drawn without what is missing.
    static constexpr std::chrono::milliseconds kPatience{500};

    /// Called once per shown frame, after the engine frame: builds the draw list from the
    /// engine's state and draws it over the whole output. True when it drew, for the caller
    /// to present; false when the last picture should stay (a new scene's art is on its way).
    bool drawFrame(const engine::Engine& engine);
    /// Draws a list built from `engine` this frame; true as for drawFrame.
    bool draw(const engine::DrawList& list, const engine::Engine& engine);

    /// The list drawn by the last drawFrame().
    const engine::DrawList& lastList() const { return list_; }
    /// How many items of the last frame's list were drawn (the rest were hidden or outside).
    std::size_t drawnItems() const { return drawn_; }
    TextureCache& textures() { return textures_; }
    TextCache& text() { return text_; }

    /// A text as the last frame drew it: what a reader sees, its box, and how it was fitted.
    struct TextDrawn {
        std::string shown;
        std::string message;        ///< its English message ("" for a language's own name)
        float boxWidth, boxHeight;  ///< pixels
        float inkWidth, inkHeight;  ///< the lines as laid out, pixels
        float laidOutAt;            ///< the size laid out at, against the size asked for
        float scaledTo;             ///< and then scaled to fit (1 when it fitted as laid out)
        std::size_t missing;        ///< characters no face drew
        bool waiting;               ///< a face was on its way
    };
    /// Every text the last frame drew, in drawing order.
    const std::vector<TextDrawn>& textsDrawn() const { return textsDrawn_; }

private:
    struct Screen {
        float x, y, w, h;  // unrotated rectangle in pixels
        float angle;       // clockwise degrees, as SDL draws
    };
    // What the frame does with one item of the list, worked out before anything is drawn.
    struct Plan {
        Screen screen;
        SDL_Rect pixels;  // the rectangle snapped to whole pixels (its size for turned art)
        SDL_Rect bounds;  // what it may cover on the output, within the view
        bool shown = false;
        bool fetched = false;  // texture below is this frame's
        Texture texture;
    };

    Screen toScreen(const engine::DrawItem& item) const;
    void plan(const engine::DrawList& list, const engine::Engine& engine);
    void placeItem(const engine::DrawItem& item, Plan& p) const;
    /// True when the item, drawn, hides everything under its pixels.
    bool hidesWhatIsUnder(const engine::DrawItem& item, Plan& p, const engine::Engine& engine);
    void fillBackground(bool viewCovered);
    const Texture& textureFor(const engine::DrawItem& item, Plan& p, const engine::Engine& engine);

    TextureCache::Art* artFor(std::string_view sprite, const engine::Engine& engine);
    /// The sprite's texture rasterised for w x h pixels; no texture (logged once) when it fails.
    Texture spriteTexture(std::string_view sprite, int w, int h, const engine::Engine& engine);
    /// On a screen wider than the game's view (a phone held sideways), the kitchen's backdrop
    /// layers (the sprites that span the whole view: wall, floor, worktop) go on into the bars at
    /// the sides as their own mirror image; nothing else is drawn there, so nothing that plays
    /// is ever there.
    void drawBackdropInBars(const engine::DrawList& list, const engine::Engine& engine);
    void drawSprite(const engine::DrawItem& item, Plan& p, const engine::Engine& engine);
    void drawImage(const engine::DrawItem& item, Plan& p, const engine::Engine& engine);
    void sizeParticles(const engine::DrawItem& item, Plan& p, const engine::Engine& engine);
    void drawParticles(const engine::DrawItem& item, Plan& p, const engine::Engine& engine);
    void drawSlider(const engine::DrawItem& item);
    void drawText(const engine::DrawItem& item, const engine::Engine& engine);
    // Draws the source columns/rows [srcStart, srcStart + srcLength) of `texture` into the parts
    // of the item's rectangle given in 0..1 of its width/height, before mirroring and turning.
    struct Span {
        int srcStart, srcLength;
        float start, length;
    };
    void drawSpans(const Texture& texture, const Plan& p, const engine::DrawItem& item,
                   const std::vector<Span>& xs, const std::vector<Span>& ys);
    bool drawSpansInSoftware(const Texture& texture, const Plan& p, const engine::DrawItem& item,
                             const std::vector<Span>& xs, const std::vector<Span>& ys);
    void fillShape(const Screen& s, const std::vector<SDL_FPoint>& local, SDL_Color color);
    void logOnce(const std::string& key, const std::string& line);

    SDL_Renderer* renderer_;
    engine::Log* log_;
    SoftwareTarget softwareTarget_;
    SDL_Surface* target_ = nullptr;  // this frame's, when art is drawn onto it directly
    engine::Camera camera_;
    SDL_Rect output_{};
    SDL_Rect view_{};
    SDL_Rect clip_{};  // where this pass draws: the view, or a bar beside it
    TextureCache textures_;
    FontLookup fonts_;
    TextCache text_;
    engine::DrawList list_;
    std::vector<Plan> plans_;
    std::vector<SDL_Rect> covers_;  // opaque rectangles drawn later than the item being planned
    std::size_t drawn_ = 0;
    bool waiting_ = false;                             // a shown item's art is on its way
    bool newScene_ = true;                             // no frame of the scene drawn yet
    int heldFrames_ = 0;                               // frames of it not drawn so far
    std::chrono::steady_clock::time_point heldSince_;  // the first of them
    std::string scene_;
    bool started_ = false;
    std::map<std::string, TextureCache::Art*, std::less<>> spriteArt_;
    std::set<std::string> logged_;
    std::string shown_;  // the text being drawn, in the game's language
    std::vector<TextDrawn> textsDrawn_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Span> xs_, ys_;
    std::vector<SDL_FPoint> shape_;
};

}  // namespace platform
