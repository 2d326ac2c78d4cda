/*
 * Turns the engine's list of draw items into SDL calls for one frame. Planning runs first, from
 * the topmost item down: it places each item, drops what cannot be seen and asks for the textures,
 * leaving one Plan per item. A new scene may then be held back while art is pending; otherwise the
 * background, the side bars and the shown items are painted from the bottom up. Art goes through
 * drawSpans, which chooses between SDL and blending straight onto the software target, while
 * shapes and particles become triangles. The clip, target, span and vertex members are scratch
 * state shared by these steps, so their order matters.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/text/Texts.h"
#include "platform/SoftwareBlit.h"

namespace platform {

namespace {

using engine::DrawItem;

// Clamps before rounding, so values outside 0..1 cannot wrap round in eight bits: 0.5 gives 128
// and 1.7 gives 255.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(engine::Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Multiplies channel by channel: a base of 200 under a tint of 0.5 gives 100.
SDL_Color tinted(SDL_Color base, engine::Color by) {
    auto mul = [](Uint8 a, float b) {
        return static_cast<Uint8>(std::lround(a * std::clamp(b, 0.0f, 1.0f)));
    };
    return {mul(base.r, by.r), mul(base.g, by.g), mul(base.b, by.b), mul(base.a, by.a)};
}

// The tint stays on the texture after the draw, and one texture may serve several items, so each
// user sets it anew.
void setTint(SDL_Texture* texture, engine::Color c) {
    SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(texture, channel(c.a));
}

// Keeps the fraction in 0..1 for negative values too: 2.25 gives 0.25 and -0.25 gives 0.75.
float wrapped(float v) {
    return v - std::floor(v);
}

// The source spans of one axis for art scrolled by `offset` (0..1): the part after the offset
// first, then the part before it, so the art wraps round.
template <class Spans>
void scrollSpans(int size, float offset, Spans& out) {
    out.clear();
    // For size 100 and offset 0.25 the split is 25: columns 25..99 fill the first 0.75 of the item
    // and columns 0..24 the remaining 0.25. An offset that rounds to either end needs one span,
    // which avoids an empty second one.
    const int split = std::clamp(static_cast<int>(std::lround(offset * size)), 0, size);
    if (split == 0 || split == size) {
        out.push_back({0, size, 0.0f, 1.0f});
        return;
    }
    const float first = static_cast<float>(size - split) / static_cast<float>(size);
    out.push_back({split, size - split, 0.0f, first});
    out.push_back({0, split, first, 1.0f - first});
}

// Corners of a rectangle with half-circle ends, `w` x `h` pixels from (x, y), as a convex
// outline for a fan.
void capsule(std::vector<SDL_FPoint>& out, float x, float y, float w, float h) {
    // Each end has 11 points, 18 degrees apart, so the outline has 22. Both ends run in the same
    // turning direction, which keeps the outline convex for fillShape's fan. A box as wide as it
    // is high gives a circle.
    constexpr int kSteps = 10;
    const float r = std::min(w, h) * 0.5f;
    const float cy = y + h * 0.5f;
    for (int i = 0; i <= kSteps; ++i) {  // right end, top to bottom
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / kSteps;
        out.push_back({x + w - r + r * static_cast<float>(std::cos(a)),
                       cy + r * static_cast<float>(std::sin(a))});
    }
    for (int i = 0; i <= kSteps; ++i) {  // left end, bottom to top
        const double a = std::numbers::pi / 2 + std::numbers::pi * i / kSteps;
        out.push_back({x + r + r * static_cast<float>(std::cos(a)),
                       cy + r * static_cast<float>(std::sin(a))});
    }
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The whole pixels from a to b (a <= b), snapped at both ends.
std::pair<int, int> snapped(float a, float b) {
    // Rounds both edges instead of the width, so neighbours sharing an edge meet exactly: 10.4 to
    // 20.6 gives start 10 and width 11, and the next item starts at 21. The width is at least 1,
    // so thin items do not vanish.
    const int from = static_cast<int>(std::lround(a));
    return {from, std::max(1, static_cast<int>(std::lround(b)) - from)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, engine::Log& log, const std::filesystem::path& gameData,
                   SoftwareTarget target, Rastering rastering)
    : renderer_(renderer),
      log_(&log),
      softwareTarget_(std::move(target)),
      textures_(renderer, rastering),
      fonts_(gameData / "fonts", log),
      text_(renderer, fonts_) {}

void Renderer::logOnce(const std::string& key, const std::string& line) {
    // insert reports whether the key was new, so a problem met on every frame is written a single
    // time. Keys carry prefixes such as "face " or "raster " to keep kinds of problem apart.
    if (logged_.insert(key).second) log_->write(line);
}

bool Renderer::drawFrame(const engine::Engine& engine) {
    list_.build(engine);
    return draw(list_, engine);
}

// Returns false without having painted anything when a new scene is being held back; the caller
// should then keep showing its previous picture.
bool Renderer::draw(const engine::DrawList& list, const engine::Engine& engine) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    output_ = {0, 0, width, height};
    camera_ = engine.camera();
    camera_.setScreenSize(static_cast<float>(width), static_cast<float>(height));
    // The sprite lookups depend on the scene, since the same name may lead to another file there,
    // so they are dropped on a change. started_ makes the first frame count as a change even if
    // its scene's name equals the initial scene_.
    if (!started_ || list.scene() != scene_) {
        spriteArt_.clear();
        scene_ = list.scene();
        started_ = true;
        newScene_ = true;
        heldFrames_ = 0;
    }
    textures_.beginFrame(list.scene());
    text_.beginFrame();
    textsDrawn_.clear();
    // Asked for afresh each frame. It stays null when there is no software surface or its format
    // cannot be blended onto, and drawSpans then leaves everything to SDL.
    target_ = nullptr;
    if (textures_.software() && softwareTarget_) {
        target_ = softwareTarget_();
        if (target_ != nullptr && !canBlendOnto(*target_)) target_ = nullptr;
    }
    const engine::Viewport v = camera_.viewport();
    view_ = {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
             static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height))};

    // Must come before postWanted, because planning is what asks for the textures, and before
    // painting, which reads plans_, covers_ and waiting_.
    plan(list, engine);
    textures_.postWanted();  // what this frame asked for, largest first
    // The clock starts at the first held frame, not at the scene change. Once kPatience has passed
    // the frame is painted anyway, and items still without a texture are skipped. After one
    // painted frame newScene_ is false, so art that comes late no longer holds the picture.
    if (waiting_ && newScene_) {
        const auto now = std::chrono::steady_clock::now();
        if (heldFrames_++ == 0) heldSince_ = now;
        if (now - heldSince_ < kPatience) return false;
    }
    newScene_ = false;
    // One rectangle must contain the whole view; several that cover it only together do not count,
    // which costs a fill but never leaves a gap.
    const bool viewCovered = std::any_of(covers_.begin(), covers_.end(),
                                         [&](const SDL_Rect& r) { return contains(r, view_); });
    fillBackground(viewCovered);
    // This changes clip_ and SDL's clip for each bar, so the view's clip has to be set after it.
    drawBackdropInBars(list, engine);
    // Art reaching past the view stays hidden under the bars, as on a 3:2 screen.
    clip_ = view_;
    SDL_RenderSetClipRect(renderer_, &clip_);
    drawn_ = 0;
    const auto& items = list.items();
    // List order is painting order, bottom first, the reverse of planning. plans_[i] belongs to
    // items[i].
    for (std::size_t i = 0; i < items.size(); ++i) {
        Plan& p = plans_[i];
        if (!p.shown) continue;
        ++drawn_;
        const DrawItem& item = items[i];
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                drawSprite(item, p, engine);
                break;
            case DrawItem::Kind::Particles:
                drawParticles(item, p, engine);
                break;
            case DrawItem::Kind::Image:
                drawImage(item, p, engine);
                break;
            case DrawItem::Kind::Slider:
                drawSlider(item);
                break;
            case DrawItem::Kind::Text:
                drawText(item, engine);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

// From the top of the list down: an item whose pixels all lie under opaque art drawn later, or
// outside the view, is not drawn; an item that is drawn and opaque hides what comes before it.
void Renderer::plan(const engine::DrawList& list, const engine::Engine& engine) {
    const auto& items = list.items();
    // Fresh plans clear the fetched flag, so each frame asks for its textures again instead of
    // keeping last frame's.
    plans_.assign(items.size(), Plan{});
    covers_.clear();
    waiting_ = false;
    // The index is unsigned, so it is tested before it is lowered: the body runs from size - 1
    // down to 0, and not at all for an empty list.
    for (std::size_t n = items.size(); n-- > 0;) {
        const DrawItem& item = items[n];
        Plan& p = plans_[n];
        placeItem(item, p);
        SDL_Rect seen;
        if (!SDL_IntersectRect(&p.bounds, &view_, &seen)) continue;
        p.bounds = seen;
        // Only covers from items above are in the list at this point, since an item adds its own
        // cover after this test. An item hidden by two covers jointly is still drawn.
        if (std::any_of(covers_.begin(), covers_.end(),
                        [&](const SDL_Rect& r) { return contains(r, seen); }))
            continue;
        p.shown = true;
        // Every shown item's art is asked for now, so a new scene knows whether it can show.
        if (item.kind == DrawItem::Kind::Particles) sizeParticles(item, p, engine);
        // The request uses the size in p.pixels, so particles have to be sized first. Text is left
        // out because its texture comes from text_ when it is drawn.
        if (!item.sprite.empty() && item.kind != DrawItem::Kind::Text) textureFor(item, p, engine);
        SDL_Rect covered;
        const bool hides = hidesWhatIsUnder(item, p, engine);
        // While a new scene's art is on its way, art whose opacity is not known yet may hide
        // what is under it: that waits, rather than being rasterised for nothing.
        const bool mayHide = newScene_ && p.texture.pending && p.screen.angle == 0.0f &&
                             channel(item.color.a) == 255;
        // Uses p.pixels, the exact snapped rectangle; that is a place on the screen only for
        // unturned items, and both conditions demand an angle of 0.
        if ((hides || mayHide) && SDL_IntersectRect(&p.pixels, &view_, &covered))
            covers_.push_back(covered);
    }
}

// Sets p.screen, the exact box, and p.bounds, the pixels the item may touch. Where p.pixels is
// set, it gives the size to rasterise at. For unturned items it is also the target rectangle.
void Renderer::placeItem(const DrawItem& item, Plan& p) const {
    const Screen s = p.screen = toScreen(item);
    if (item.kind == DrawItem::Kind::Text) {
        // Lines may run past the box; text is hidden only where the whole view is.
        p.bounds = view_;
        return;
    }
    if (item.kind == DrawItem::Kind::Particles) {
        float minX = 0, minY = 0, maxX = -1, maxY = -1;
        if (item.particles != nullptr) {
            // A whole particle side rather than half of one, because a turned square reaches half
            // its diagonal: 40 pixels wide reaches 28.3 from its centre, within the 40 allowed.
            const float reach = item.particleSize * camera_.pixelsPerUnit();
            for (const engine::Particle& particle : *item.particles) {
                if (particle.color.a <= 0.0f || particle.size <= 0.0f) continue;
                const engine::Vec3 c = camera_.worldToScreen(particle.position);
                // The start values are the wrong way round (max below min) to mark that no
                // particle has been met; the first visible one sets both ends, so 0 does not
                // stretch the box.
                if (maxX < minX) {
                    minX = maxX = c.x;
                    minY = maxY = c.y;
                }
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y);
                maxY = std::max(maxY, c.y);
            }
            minX -= reach, minY -= reach, maxX += reach, maxY += reach;
        }
        // The extra pixel makes up for flooring the start: from 10.6 to 20.2 gives left 10 and
        // width 11, which includes pixel 20.
        p.bounds = {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                    static_cast<int>(std::ceil(maxX - minX)) + 1,
                    static_cast<int>(std::ceil(maxY - minY)) + 1};
        if (maxX < minX) p.bounds = {};
        return;
    }
    if (s.angle == 0.0f) {
        const auto [x, w] = snapped(s.x, s.x + s.w);
        const auto [y, h] = snapped(s.y, s.y + s.h);
        p.pixels = p.bounds = {x, y, w, h};
        return;
    }
    // A turned item has no pixel rectangle on the screen, so only the size matters here: art is
    // rasterised upright and turned while drawing.
    p.pixels = {0, 0, std::max(1, static_cast<int>(std::lround(s.w))),
                std::max(1, static_cast<int>(std::lround(s.h)))};
    const double a = s.angle * std::numbers::pi / 180.0;
    const double c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    // Half extents of the upright box around the turned one: 100 x 20 turned by 90 degrees gives
    // 10 and 50. The edges are widened by a further pixel for rounding and soft borders.
    const double halfW = 0.5 * (c * s.w + sn * s.h), halfH = 0.5 * (sn * s.w + c * s.h);
    const double cx = s.x + s.w * 0.5, cy = s.y + s.h * 0.5;
    const int left = static_cast<int>(std::floor(cx - halfW)) - 1;
    const int top = static_cast<int>(std::floor(cy - halfH)) - 1;
    p.bounds = {left, top, static_cast<int>(std::ceil(cx + halfW)) + 1 - left,
                static_cast<int>(std::ceil(cy + halfH)) + 1 - top};
}

bool Renderer::hidesWhatIsUnder(const DrawItem& item, Plan& p, const engine::Engine& engine) {
    // The alpha is compared after rounding to eight bits, the value the draw will use. Turned
    // items are refused since their rectangle leaves uncovered corners.
    if (p.screen.angle != 0.0f || channel(item.color.a) != 255) return false;
    if (item.kind == DrawItem::Kind::Image) {
        // A partly filled image leaves the rest of its rectangle showing what is below.
        if (item.fill < 1.0f) return false;
        if (item.sprite.empty()) return true;  // a plain rectangle
    } else if (item.kind != DrawItem::Kind::Sprite) {
        return false;
    }
    return textureFor(item, p, engine).opaque;
}

// The bars around the view, and the view's own background unless art covers all of it; both
// are opaque, so they are filled without blending.
void Renderer::fillBackground(bool viewCovered) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Top and bottom take the full width and the sides only the view's height, so the bars never
    // overlap. With a 1600 x 800 output and a 1200 x 800 view at x = 200, the left and right bars
    // are 200 wide, and the other two have no height and are skipped.
    const SDL_Rect bars[] = {
        {0, 0, output_.w, view_.y},
        {0, view_.y + view_.h, output_.w, output_.h - view_.y - view_.h},
        {0, view_.y, view_.x, view_.h},
        {view_.x + view_.w, view_.y, output_.w - view_.x - view_.w, view_.h},
    };
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    if (!viewCovered) {
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderFillRect(renderer_, &view_);
    }
    // Blending is put back because shapes drawn later, without a texture, use the renderer's draw
    // blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::Screen Renderer::toScreen(const DrawItem& item) const {
    const float ppu = camera_.pixelsPerUnit();
    const engine::Vec3 c = camera_.worldToScreen({item.centre.x, item.centre.y, 0.0f});
    const float w = item.size.x * ppu;
    const float h = item.size.y * ppu;
    // x and y are the corner of the unturned box: centre (600, 400) and 200 x 100 pixels give
    // (500, 350). The rotation is negated because SDL's positive angles turn clockwise on the
    // screen.
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h, -item.rotation};
}

TextureCache::Art* Renderer::artFor(std::string_view sprite, const engine::Engine& engine) {
    // A null entry is a valid answer: it records art that is absent or failed to load, so the file
    // is not looked for again until the scene changes.
    if (auto it = spriteArt_.find(sprite); it != spriteArt_.end()) return it->second;
    const std::string name(sprite);
    TextureCache::Art* art = nullptr;
    const std::filesystem::path file = engine.assets().spriteFile(scene_, name);
    if (file.empty()) {
        logOnce(scene_ + '/' + name,
                "Renderer: no art for sprite \"" + name + "\" in scene " + scene_);
    } else {
        std::string error;
        art = textures_.art(file, error);
        if (art == nullptr) logOnce(file.string(), "Renderer: " + error);
    }
    spriteArt_.emplace(name, art);
    return art;
}

Texture Renderer::spriteTexture(std::string_view sprite, int w, int h,
                                const engine::Engine& engine) {
    TextureCache::Art* art = artFor(sprite, engine);
    if (art == nullptr) return {};
    std::string error;
    const Texture t = textures_.texture(*art, w, h, error);
    // No texture while pending is normal, as the art is still being rasterised; only a missing
    // texture that is not pending is logged as a failure.
    if (t.texture == nullptr && !t.pending)
        logOnce("raster " + std::string(sprite), "Renderer: " + error);
    return t;
}

const Texture& Renderer::textureFor(const DrawItem& item, Plan& p, const engine::Engine& engine) {
    // Looks the texture up once per plan; planning, the opacity test and drawing share the result.
    // p.pixels must hold its final size before the first call. Any pending texture raises
    // waiting_, which draw() uses to hold a new scene.
    if (!p.fetched) {
        p.texture = spriteTexture(item.sprite, p.pixels.w, p.pixels.h, engine);
        p.fetched = true;
        waiting_ = waiting_ || p.texture.pending;
    }
    return p.texture;
}

// Unturned, unmirrored art whose texture matches its pixels is a plain copy, which SDL does
// fastest; the rest (turned, mirrored, scaled) goes onto a software target directly when there
// is one, else to SDL.
void Renderer::drawSpans(const Texture& texture, const Plan& p, const DrawItem& item,
                         const std::vector<Span>& xs, const std::vector<Span>& ys) {
    const Screen& s = p.screen;
    const bool plain = s.angle == 0.0f && !item.flipX && !item.flipY &&
                       texture.width == p.pixels.w && texture.height == p.pixels.h;
    if (!plain && drawSpansInSoftware(texture, p, item, xs, ys)) return;
    // Without blending the pixels below need not be read, but that is right only when neither the
    // art nor the tint lets anything through.
    SDL_SetTextureBlendMode(texture.texture, texture.opaque && channel(item.color.a) == 255
                                                 ? SDL_BLENDMODE_NONE
                                                 : SDL_BLENDMODE_BLEND);
    if (s.angle == 0.0f) {
        // Whole pixels of the snapped rectangle, so parts meet without a seam and a texture of
        // the rectangle's size is copied one to one.
        const SDL_Rect& r = p.pixels;
        // Rounds both ends of a part, so parts sharing an edge round it alike: over 101 pixels,
        // 0..0.75 and 0.75..1 become 0..76 and 76..101. Mirroring swaps the ends about the
        // rectangle, giving 25..101 and 0..25.
        auto cut = [](float start, float length, int origin, int size, bool flip) {
            int from = static_cast<int>(std::lround(start * static_cast<float>(size)));
            int to = static_cast<int>(std::lround((start + length) * static_cast<float>(size)));
            if (flip) std::tie(from, to) = std::pair{size - to, size - from};
            return std::pair{origin + from, to - from};
        };
        const int flip =
            (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
        for (const Span& x : xs) {
            for (const Span& y : ys) {
                const auto [dx, dw] = cut(x.start, x.length, r.x, r.w, item.flipX);
                const auto [dy, dh] = cut(y.start, y.length, r.y, r.h, item.flipY);
                // A narrow part can round to nothing on a small rectangle; its neighbour already
                // covers that place.
                if (dw <= 0 || dh <= 0) continue;
                const SDL_Rect src{x.srcStart, y.srcStart, x.srcLength, y.srcLength};
                const SDL_Rect dst{dx, dy, dw, dh};
                if (flip == 0)
                    SDL_RenderCopy(renderer_, texture.texture, &src, &dst);
                else
                    SDL_RenderCopyEx(renderer_, texture.texture, &src, &dst, 0.0, nullptr,
                                     static_cast<SDL_RendererFlip>(flip));
            }
        }
        return;
    }
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    for (const Span& x : xs) {
        for (const Span& y : ys) {
            float px = x.start * s.w, pw = x.length * s.w;
            float py = y.start * s.h, ph = y.length * s.h;
            // SDL mirrors only the content of each part, so the places of the parts within the
            // rectangle have to be mirrored here.
            if (item.flipX) px = s.w - px - pw;
            if (item.flipY) py = s.h - py - ph;
            const SDL_Rect src{x.srcStart, y.srcStart, x.srcLength, y.srcLength};
            const SDL_FRect dst{s.x + px, s.y + py, pw, ph};
            // Every part turns about the centre of the whole rectangle.
            const SDL_FPoint centre{s.w * 0.5f - px, s.h * 0.5f - py};
            // SDL counts the pivot from the part's own corner: in a 100 wide rectangle, a part
            // starting at 75 turns about -25, left of itself.
            SDL_RenderCopyExF(renderer_, texture.texture, &src, &dst, s.angle, &centre,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
}

// Returns false when there is no target, the texture has no readable pixels or blendTurned
// declines; drawSpans then goes on with SDL.
bool Renderer::drawSpansInSoftware(const Texture& texture, const Plan& p, const DrawItem& item,
                                   const std::vector<Span>& xs, const std::vector<Span>& ys) {
    if (target_ == nullptr) return false;
    const PixelView pixels = TextureCache::pixels(texture);
    if (pixels.pixels == nullptr) return false;
    const Screen& s = p.screen;
    TurnedRect rect{.centreX = s.x + s.w * 0.5f,
                    .centreY = s.y + s.h * 0.5f,
                    .width = s.w,
                    .height = s.h,
                    .angle = s.angle,
                    .flipX = item.flipX,
                    .flipY = item.flipY};
    if (s.angle == 0.0f) {  // not turned: onto the snapped pixels
        // Scaled or mirrored art thus fills the same whole pixels as a plain copy would, and edges
        // next to other items still meet.
        rect.centreX = static_cast<float>(p.pixels.x) + 0.5f * static_cast<float>(p.pixels.w);
        rect.centreY = static_cast<float>(p.pixels.y) + 0.5f * static_cast<float>(p.pixels.h);
        rect.width = static_cast<float>(p.pixels.w);
        rect.height = static_cast<float>(p.pixels.h);
    }
    // SDL would otherwise carry out its queued commands later and paint them over the pixels
    // written directly here.
    SDL_RenderFlush(renderer_);  // what SDL has queued lies under this
    for (const Span& x : xs) {
        for (const Span& y : ys) {
            const SDL_Rect src{x.srcStart, y.srcStart, x.srcLength, y.srcLength};
            const SDL_FRect part{x.start * rect.width, y.start * rect.height, x.length * rect.width,
                                 y.length * rect.height};
            // Writing straight into the surface bypasses SDL's clip and the texture's tint, so
            // clip_ and the colour are handed over. Parts are given unmirrored, as rect carries
            // the flips.
            if (!blendTurned(*target_, clip_, pixels, src, part, rect, toSdl(item.color)))
                return false;
        }
    }
    return true;
}

void Renderer::drawBackdropInBars(const engine::DrawList& list, const engine::Engine& engine) {
    if (view_.x <= 0) return;  // no bars at the sides
    const float viewWidth = 2.0f * camera_.halfWidth();
    const float middle = camera_.position().x;
    const SDL_Rect bars[] = {{0, view_.y, view_.x, view_.h},
                             {view_.x + view_.w, view_.y, output_.w - view_.x - view_.w, view_.h}};
    constexpr float kSide[] = {-1.0f, 1.0f};
    for (int side = 0; side < 2; ++side) {
        // Both clips are set: SDL's for its own drawing, clip_ for drawSpansInSoftware.
        clip_ = bars[side];
        SDL_RenderSetClipRect(renderer_, &clip_);
        // Stops where the UI items begin, and keeps list order, so the mirrored layers stack as
        // they do in the view.
        for (std::size_t i = 0; i < list.uiBegin(); ++i) {
            const DrawItem& item = list.items()[i];
            // A backdrop layer spans the whole view, straight and still.
            if (item.kind != DrawItem::Kind::Sprite || item.rotation != 0.0f ||
                item.textureOffset.x != 0.0f || std::fabs(item.size.x - viewWidth) > 0.01f ||
                std::fabs(item.centre.x - middle) > 0.01f)
                continue;
            // Its mirror image beside it meets it seamlessly at the edge of the view.
            DrawItem beside = item;
            // Moves by the layer's full width: a 12 unit layer centred on 0 gets copies at -12 and
            // 12.
            beside.centre.x += kSide[side] * item.size.x;
            beside.flipX = !item.flipX;
            // The copy needs a plan of its own, because the one in plans_ describes the layer's
            // place inside the view.
            Plan p;
            placeItem(beside, p);
            drawSprite(beside, p, engine);
        }
    }
}

void Renderer::drawSprite(const DrawItem& item, Plan& p, const engine::Engine& engine) {
    const Texture& t = textureFor(item, p, engine);
    if (t.texture == nullptr) return;
    setTint(t.texture, item.color);
    // Spans are cut in the texture's own pixels, which may differ in number from the pixels on the
    // screen. The spans of both axes combine, so art scrolled both ways is drawn as four parts.
    scrollSpans(t.width, wrapped(item.textureOffset.x), xs_);
    // Offsets follow the art's own axes with y up, texture rows run down.
    scrollSpans(t.height, wrapped(-item.textureOffset.y), ys_);
    drawSpans(t, p, item, xs_, ys_);
}

// The points are measured from the top left of the unturned box and are turned here about its
// centre. They must form a convex outline.
void Renderer::fillShape(const Screen& s, const std::vector<SDL_FPoint>& local, SDL_Color color) {
    if (local.size() < 3 || color.a == 0) return;
    const double a = s.angle * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
    const float cx = s.x + s.w * 0.5f, cy = s.y + s.h * 0.5f;
    vertices_.clear();
    indices_.clear();
    for (const SDL_FPoint& p : local) {
        const float dx = p.x - s.w * 0.5f, dy = p.y - s.h * 0.5f;
        vertices_.push_back(
            {{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs}, color, {0.0f, 0.0f}});
    }
    // A fan around point 0: n points give n - 2 triangles, so a capsule's 22 points give 20.
    for (int i = 1; i + 1 < static_cast<int>(local.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Renderer::drawImage(const DrawItem& item, Plan& p, const engine::Engine& engine) {
    const Screen& s = p.screen;
    if (item.sprite.empty()) {
        // A bar 200 wide with fill 0.25 covers 0..50, or 150..200 when mirrored, so it grows from
        // the right.
        float left = 0.0f, width = s.w * item.fill;
        if (item.flipX) left = s.w - width;
        shape_ = {{left, 0.0f}, {left + width, 0.0f}, {left + width, s.h}, {left, s.h}};
        return fillShape(s, shape_, toSdl(item.color));
    }
    const Texture& t = textureFor(item, p, engine);
    if (t.texture == nullptr) return;
    setTint(t.texture, item.color);
    // The fill uncovers the art from its left edge, cutting the source as much as the screen.
    const int columns = std::max(1, static_cast<int>(std::lround(item.fill * t.width)));
    // The screen share comes from the rounded column count, not from fill, so the art is not
    // stretched: fill 0.5 of 101 columns takes 51 and covers 51/101 of the width.
    xs_.assign({{0, columns, 0.0f, static_cast<float>(columns) / static_cast<float>(t.width)}});
    ys_.assign({{0, t.height, 0.0f, 1.0f}});
    drawSpans(t, p, item, xs_, ys_);
}
// Particle art is rasterised once for the largest a particle gets, in its own shape.
void Renderer::sizeParticles(const DrawItem& item, Plan& p, const engine::Engine& engine) {
    const TextureCache::Art* art = artFor(item.sprite, engine);
    const float nominal = std::max(item.particleSize * camera_.pixelsPerUnit(), 1.0f);
    float w = nominal, h = nominal;
    // The longer side gets the nominal size: art of 200 x 100 at 40 pixels is rasterised at 40 x
    // 20.
    if (art != nullptr && art->width() > art->height())
        h = nominal * art->height() / art->width();
    else if (art != nullptr)
        w = nominal * art->width() / art->height();
    p.pixels = {0, 0, std::max(1, static_cast<int>(std::lround(w))),
                std::max(1, static_cast<int>(std::lround(h)))};
}

void Renderer::drawParticles(const DrawItem& item, Plan& plan, const engine::Engine& engine) {
    if (item.particles == nullptr) return;
    const float ppu = camera_.pixelsPerUnit();
    const Texture& t = textureFor(item, plan, engine);
    if (t.texture == nullptr) return;
    // Particles are square; the art keeps its shape inside the square.
    const float aspect = static_cast<float>(t.width) / static_cast<float>(t.height);
    // For art twice as wide as high these are 1 and 0.5, so the quad spans the square's width and
    // half its height.
    const float fitW = aspect >= 1.0f ? 1.0f : aspect;
    const float fitH = aspect >= 1.0f ? 1.0f / aspect : 1.0f;
    vertices_.clear();
    indices_.clear();
    for (const engine::Particle& p : *item.particles) {
        // The same test as in placeItem, so the planned bounds account for each particle drawn
        // here.
        if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
        const engine::Vec3 c = camera_.worldToScreen(p.position);
        const float hw = 0.5f * p.size * ppu * fitW, hh = 0.5f * p.size * ppu * fitH;
        const double a = -p.rotation * std::numbers::pi / 180.0;
        const auto cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
        const SDL_Color colour = toSdl(p.color);
        const int base = static_cast<int>(vertices_.size());
        // Corners go round from the top left; adding 1 and halving turns -1 and 1 into texture
        // coordinates 0 and 1.
        constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& k : kCorners) {
            const float dx = k[0] * hw, dy = k[1] * hh;
            vertices_.push_back({{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs},
                                 colour,
                                 {(k[0] + 1.0f) * 0.5f, (k[1] + 1.0f) * 0.5f}});
        }
        // Two triangles share the quad's diagonal. The second particle has base 4 and uses 4, 5, 6
        // and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices_.empty()) return;
    // Each particle's colour is in its vertices, so the texture itself is left untinted. All
    // particles of the item then go out in one call.
    setTint(t.texture, engine::Color::white());
    SDL_RenderGeometry(renderer_, t.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Renderer::drawSlider(const DrawItem& item) {
    const Screen s = toScreen(item);
    const float track = s.h * 0.5f;
    const float top = (s.h - track) * 0.5f;
    const float knob = s.h * 0.5f;
    // The handle's centre runs between the track's rounded ends.
    const float travel = std::max(s.w - 2.0f * knob, 0.0f);
    // In a 200 x 40 box the knob's radius is 20 and the travel 160, so fill 0.5 puts the centre at
    // 100. A box narrower than the knob has no travel, and the handle stays at the start.
    const float at = knob + travel * item.fill;
    shape_.clear();
    capsule(shape_, 0.0f, top, s.w, track);
    fillShape(s, shape_, tinted(kSliderTrack, item.color));
    shape_.clear();
    // Never narrower than the track is high, because capsule needs that to keep its rounded ends
    // in shape.
    capsule(shape_, 0.0f, top, std::max(at, track), track);
    fillShape(s, shape_, tinted(kSliderFill, item.color));
    shape_.clear();
    capsule(shape_, at - knob, 0.0f, 2.0f * knob, s.h);
    fillShape(s, shape_, tinted(kSliderRim, item.color));
    shape_.clear();
    // The handle is painted over the rim at 0.8 of its radius: 16 inside 20 leaves a rim of 4
    // pixels.
    const float inner = knob * 0.8f;
    capsule(shape_, at - inner, s.h * 0.5f - inner, 2.0f * inner, 2.0f * inner);
    fillShape(s, shape_, tinted(kSliderHandle, item.color));
}

void Renderer::drawText(const DrawItem& item, const engine::Engine& engine) {
    const Screen s = toScreen(item);
    // The list of faces is read when the first text is drawn. If that fails, no faces are set, so
    // later texts try again while the log keeps a single line.
    if (!text_.faces().hasFaces()) {
        const std::filesystem::path data = engine.assets().gameData();
        auto faces = readFaceFiles(data / "fonts.json");
        if (!faces) return logOnce("faces", "Renderer: " + faces.error() + "; no text is drawn");
        text_.faces().setFaces(std::move(*faces), data / "fonts");
    }
    const engine::UiText* ui = item.textItem;
    // A text in a language of its own (a language's name) is drawn as written, as that language.
    const engine::Language* own =
        ui != nullptr && !ui->language.empty() ? engine::findLanguage(ui->language) : nullptr;
    // Text without a UI item is centred, in the current language. So is the language of an item
    // whose own language is not found, and its text then goes through show() like the others.
    const TextLook look{
        .typeface = item.typeface,
        .language = own != nullptr ? own : &engine.texts().language(),
        .align = ui != nullptr ? ui->align : engine::TextAlign::Centre,
    };
    static const std::vector<std::string> kNoArgs;
    if (own != nullptr)
        shown_.assign(item.text);
    else
        shown_ = engine.texts().show(item.text, ui != nullptr ? ui->args : kNoArgs);
    const DrawnText& d =
        text_.text(shown_, look, item.fontSize * camera_.pixelsPerUnit(), s.w, s.h);
    for (const std::string& failure : text_.faces().failures())
        logOnce("face " + failure, "Renderer: " + failure);
    for (char32_t c : d.missing) {
        // Sixteen bytes hold the longest result, "U+" with eight hex digits and the ending zero.
        // Short codes are padded: 0xE9 becomes U+00E9.
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        logOnce(std::string("glyph ") + code, std::string("Renderer: no font draws ") + code +
                                                  " (in \"" + shown_ + "\"); it is left out");
    }
    if (!d.error.empty()) return logOnce("text", "Renderer: " + d.error);
    const float inkW = d.texture.texture != nullptr ? d.inkWidth : 0.0f;
    const float inkH = d.texture.texture != nullptr ? d.inkHeight : 0.0f;
    // A text that did not fit even at its smallest is scaled down: it never spills past its box.
    const float fit = std::min({1.0f, s.w / std::max(1.0f, inkW), s.h / std::max(1.0f, inkH)});
    // Recorded before the return below, so a text that is empty or still waiting is listed too,
    // with no ink.
    textsDrawn_.push_back({shown_, own != nullptr ? std::string() : std::string(item.text), s.w,
                           s.h, inkW, inkH, d.scale, fit, d.missing.size(), d.waiting});
    if (d.texture.texture == nullptr) return;
    const float w = inkW * fit, h = inkH * fit;
    const bool start = look.align == engine::TextAlign::Start;
    // Start means the right edge of the box for a language written right to left, the left edge
    // otherwise.
    const float x = !start                       ? s.x + (s.w - w) * 0.5f
                    : look.language->rightToLeft ? s.x + s.w - w
                                                 : s.x;
    const float pad = d.pad * fit;
    // The texture has a margin of pad pixels around the ink. Moving it back by the scaled margin
    // aligns the letters themselves with the box, not the edge of the texture.
    SDL_FRect dst{x - pad, s.y + (s.h - h) * 0.5f - pad, static_cast<float>(d.texture.width) * fit,
                  static_cast<float>(d.texture.height) * fit};
    if (fit == 1.0f) {  // on whole pixels, so the letters are copied one to one, crisp
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    setTint(d.texture.texture, item.color);
    if (s.angle == 0.0f)
        SDL_RenderCopyF(renderer_, d.texture.texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, d.texture.texture, nullptr, &dst, s.angle, nullptr,
                          SDL_FLIP_NONE);
}

}  // namespace platform
