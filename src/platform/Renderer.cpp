#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {

namespace {

using engine::DrawItem;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(engine::Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Color tinted(SDL_Color base, engine::Color by) {
    auto mul = [](Uint8 a, float b) {
        return static_cast<Uint8>(std::lround(a * std::clamp(b, 0.0f, 1.0f)));
    };
    return {mul(base.r, by.r), mul(base.g, by.g), mul(base.b, by.b), mul(base.a, by.a)};
}

void setTint(SDL_Texture* texture, engine::Color c) {
    SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(texture, channel(c.a));
}

float wrapped(float v) {
    return v - std::floor(v);
}

// The source spans of one axis for art scrolled by `offset` (0..1): the part after the offset
// first, then the part before it, so the art wraps round.
template <class Spans>
void scrollSpans(int size, float offset, Spans& out) {
    out.clear();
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

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, engine::Log& log, const std::filesystem::path& gameData)
    : renderer_(renderer),
      log_(&log),
      textures_(renderer),
      fonts_(gameData / "fonts", log),
      text_(renderer, fonts_) {}

void Renderer::logOnce(const std::string& key, const std::string& line) {
    if (logged_.insert(key).second) log_->write(line);
}

void Renderer::drawFrame(const engine::Engine& engine) {
    list_.build(engine);
    draw(list_, engine);
}

void Renderer::draw(const engine::DrawList& list, const engine::Engine& engine) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    camera_ = engine.camera();
    camera_.setScreenSize(static_cast<float>(width), static_cast<float>(height));
    if (!started_ || list.scene() != scene_) {
        spriteArt_.clear();
        scene_ = list.scene();
        started_ = true;
    }
    textures_.beginFrame(list.scene());
    text_.beginFrame();

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    SDL_RenderClear(renderer_);
    const engine::Viewport v = camera_.viewport();
    const SDL_Rect view{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                        static_cast<int>(std::lround(v.width)),
                        static_cast<int>(std::lround(v.height))};
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderFillRect(renderer_, &view);
    // Art reaching past the view stays hidden under the bars, as on a 3:2 screen.
    SDL_RenderSetClipRect(renderer_, &view);

    for (const DrawItem& item : list.items()) {
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                drawSprite(item, engine);
                break;
            case DrawItem::Kind::Particles:
                drawParticles(item, engine);
                break;
            case DrawItem::Kind::Image:
                drawImage(item, engine);
                break;
            case DrawItem::Kind::Slider:
                drawSlider(item);
                break;
            case DrawItem::Kind::Text:
                drawText(item);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

Renderer::Screen Renderer::toScreen(const DrawItem& item) const {
    const float ppu = camera_.pixelsPerUnit();
    const engine::Vec3 c = camera_.worldToScreen({item.centre.x, item.centre.y, 0.0f});
    const float w = item.size.x * ppu;
    const float h = item.size.y * ppu;
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h, -item.rotation};
}

TextureCache::Art* Renderer::artFor(std::string_view sprite, const engine::Engine& engine) {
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

void Renderer::drawSpans(const Texture& texture, const Screen& s, const DrawItem& item,
                         const std::vector<Span>& xs, const std::vector<Span>& ys) {
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    for (const Span& x : xs) {
        for (const Span& y : ys) {
            float px = x.start * s.w, pw = x.length * s.w;
            float py = y.start * s.h, ph = y.length * s.h;
            if (item.flipX) px = s.w - px - pw;
            if (item.flipY) py = s.h - py - ph;
            const SDL_Rect src{x.srcStart, y.srcStart, x.srcLength, y.srcLength};
            const SDL_FRect dst{s.x + px, s.y + py, pw, ph};
            if (s.angle == 0.0f && flip == 0) {
                SDL_RenderCopyF(renderer_, texture.texture, &src, &dst);
            } else {
                // Every part turns about the centre of the whole rectangle.
                const SDL_FPoint centre{s.w * 0.5f - px, s.h * 0.5f - py};
                SDL_RenderCopyExF(renderer_, texture.texture, &src, &dst, s.angle, &centre,
                                  static_cast<SDL_RendererFlip>(flip));
            }
        }
    }
}

void Renderer::drawSprite(const DrawItem& item, const engine::Engine& engine) {
    const Screen s = toScreen(item);
    // Far outside the view: nothing of it can show, even turned.
    const engine::Viewport v = camera_.viewport();
    const float reach = 0.5f * std::hypot(s.w, s.h);
    const float cx = s.x + s.w * 0.5f, cy = s.y + s.h * 0.5f;
    if (cx + reach < v.x || cx - reach > v.x + v.width || cy + reach < v.y ||
        cy - reach > v.y + v.height)
        return;
    const Texture t = spriteTexture(item.sprite, s.w, s.h, engine);
    if (t.texture == nullptr) return;
    setTint(t.texture, item.color);
    scrollSpans(t.width, wrapped(item.textureOffset.x), xs_);
    // Offsets follow the art's own axes with y up, texture rows run down.
    scrollSpans(t.height, wrapped(-item.textureOffset.y), ys_);
    drawSpans(t, s, item, xs_, ys_);
}

Texture Renderer::spriteTexture(std::string_view sprite, float w, float h,
                                const engine::Engine& engine) {
    TextureCache::Art* art = artFor(sprite, engine);
    if (art == nullptr) return {};
    std::string error;
    const Texture t = textures_.texture(*art, w, h, error);
    if (t.texture == nullptr) logOnce("raster " + std::string(sprite), "Renderer: " + error);
    return t;
}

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
    for (int i = 1; i + 1 < static_cast<int>(local.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Renderer::drawImage(const DrawItem& item, const engine::Engine& engine) {
    const Screen s = toScreen(item);
    if (item.sprite.empty()) {
        float left = 0.0f, width = s.w * item.fill;
        if (item.flipX) left = s.w - width;
        shape_ = {{left, 0.0f}, {left + width, 0.0f}, {left + width, s.h}, {left, s.h}};
        return fillShape(s, shape_, toSdl(item.color));
    }
    const Texture t = spriteTexture(item.sprite, s.w, s.h, engine);
    if (t.texture == nullptr) return;
    setTint(t.texture, item.color);
    // The fill uncovers the art from its left edge, cutting the source as much as the screen.
    const int columns = std::max(1, static_cast<int>(std::lround(item.fill * t.width)));
    xs_.assign({{0, columns, 0.0f, item.fill}});
    ys_.assign({{0, t.height, 0.0f, 1.0f}});
    drawSpans(t, s, item, xs_, ys_);
}

void Renderer::drawParticles(const DrawItem& item, const engine::Engine& engine) {
    if (item.particles == nullptr) return;
    const float ppu = camera_.pixelsPerUnit();
    const float nominal = std::max(item.particleSize * ppu, 1.0f);
    const Texture t = spriteTexture(item.sprite, nominal, nominal, engine);
    if (t.texture == nullptr) return;
    // Particles are square; the art keeps its shape inside the square.
    const float aspect = static_cast<float>(t.width) / static_cast<float>(t.height);
    const float fitW = aspect >= 1.0f ? 1.0f : aspect;
    const float fitH = aspect >= 1.0f ? 1.0f / aspect : 1.0f;
    vertices_.clear();
    indices_.clear();
    for (const engine::Particle& p : *item.particles) {
        if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
        const engine::Vec3 c = camera_.worldToScreen(p.position);
        const float hw = 0.5f * p.size * ppu * fitW, hh = 0.5f * p.size * ppu * fitH;
        const double a = -p.rotation * std::numbers::pi / 180.0;
        const auto cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
        const SDL_Color colour = toSdl(p.color);
        const int base = static_cast<int>(vertices_.size());
        constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& k : kCorners) {
            const float dx = k[0] * hw, dy = k[1] * hh;
            vertices_.push_back({{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs},
                                 colour,
                                 {(k[0] + 1.0f) * 0.5f, (k[1] + 1.0f) * 0.5f}});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices_.empty()) return;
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
    const float at = knob + travel * item.fill;
    shape_.clear();
    capsule(shape_, 0.0f, top, s.w, track);
    fillShape(s, shape_, tinted(kSliderTrack, item.color));
    shape_.clear();
    capsule(shape_, 0.0f, top, std::max(at, track), track);
    fillShape(s, shape_, tinted(kSliderFill, item.color));
    shape_.clear();
    capsule(shape_, at - knob, 0.0f, 2.0f * knob, s.h);
    fillShape(s, shape_, tinted(kSliderRim, item.color));
    shape_.clear();
    const float inner = knob * 0.8f;
    capsule(shape_, at - inner, s.h * 0.5f - inner, 2.0f * inner, 2.0f * inner);
    fillShape(s, shape_, tinted(kSliderHandle, item.color));
}

void Renderer::drawText(const DrawItem& item) {
    const Screen s = toScreen(item);
    std::string error;
    const Texture t = text_.texture(item.text, item.typeface,
                                    item.fontSize * camera_.pixelsPerUnit(), s.w, error);
    for (const std::string* face : {&text_.error(), &text_.plainError()})
        if (!face->empty())
            logOnce(*face, "Renderer: " + *face + "; its texts are set in the other face");
    if (t.texture == nullptr) {
        if (!error.empty()) logOnce("text", "Renderer: " + error);
        return;
    }
    // A word longer than the box shrinks to fit rather than spill past it.
    const float scale = std::min(1.0f, s.w / static_cast<float>(t.width));
    const float w = t.width * scale, h = t.height * scale;
    const SDL_FRect dst{s.x + (s.w - w) * 0.5f, s.y + (s.h - h) * 0.5f, w, h};
    setTint(t.texture, item.color);
    if (s.angle == 0.0f)
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, s.angle, nullptr, SDL_FLIP_NONE);
}

}  // namespace platform
