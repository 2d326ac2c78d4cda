#include "platform/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kStepsPerOctave = 4.0f;

bool everyPixelOpaque(const SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::clear() {
    for (auto& [file, art] : arts_)
        for (auto& r : art->rasters_) SDL_DestroyTexture(r.texture.texture);
    arts_.clear();
}

void TextureCache::beginFrame(const std::string& scene) {
    ++frame_;
    if (!started_ || scene != scene_) {
        clear();
        scene_ = scene;
        started_ = true;
        return;
    }
    for (auto& [file, art] : arts_) {
        auto& rasters = art->rasters_;
        std::erase_if(rasters, [&](const Art::Raster& r) {
            if (frame_ - r.lastUsed <= kKeepFrames) return false;
            SDL_DestroyTexture(r.texture.texture);
            return true;
        });
    }
}

TextureCache::Art* TextureCache::art(const std::filesystem::path& file, std::string& error) {
    const std::string key = file.string();
    if (auto it = arts_.find(key); it != arts_.end()) return it->second.get();
    std::optional<SvgArt> svg = SvgArt::read(file, error);
    if (!svg) return nullptr;
    auto [it, added] = arts_.emplace(key, std::unique_ptr<Art>(new Art(std::move(*svg))));
    return it->second.get();
}

std::pair<int, int> TextureCache::rasterSize(float width, float height, float pixelWidth,
                                             float pixelHeight) {
    const float needed = std::max({pixelWidth / width, pixelHeight / height, 1e-4f});
    float scale =
        std::exp2(std::ceil(std::log2(needed) * kStepsPerOctave - 1e-3f) / kStepsPerOctave);
    scale = std::min(scale, static_cast<float>(kMaxSide) / std::max(width, height));
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    return {w, h};
}

Texture TextureCache::texture(Art& art, int pixelWidth, int pixelHeight, std::string& error) {
    const std::pair<int, int> size{std::clamp(pixelWidth, 1, kMaxSide),
                                   std::clamp(pixelHeight, 1, kMaxSide)};
    if (art.askedIn_ != frame_) {
        art.askedBefore_.clear();
        if (art.askedIn_ == frame_ - 1) std::swap(art.askedBefore_, art.asked_);
        art.asked_.clear();
        art.askedIn_ = frame_;
    }
    art.asked_.push_back(size);
    auto find = [&](std::pair<int, int> wanted, bool exact) -> Art::Raster* {
        for (Art::Raster& r : art.rasters_) {
            if ((!exact || r.exact) && r.texture.width == wanted.first &&
                r.texture.height == wanted.second)
                return &r;
        }
        return nullptr;
    };
    auto use = [&](Art::Raster& r) {
        r.lastUsed = frame_;
        return r.texture;
    };
    if (Art::Raster* r = find(size, true)) return use(*r);
    // Art seen for the first time, or at the same size as in the frame before, is still.
    const bool still =
        art.rasters_.empty() ||
        std::find(art.askedBefore_.begin(), art.askedBefore_.end(), size) != art.askedBefore_.end();
    const std::pair<int, int> made =
        still ? size
              : rasterSize(art.width(), art.height(), static_cast<float>(size.first),
                           static_cast<float>(size.second));
    if (!still)
        if (Art::Raster* r = find(made, false)) return use(*r);
    Art::Raster* r = make(art, made.first, made.second, still, error);
    return r != nullptr ? r->texture : Texture{};
}

TextureCache::Art::Raster* TextureCache::make(Art& art, int width, int height, bool exact,
                                              std::string& error) {
    SDL_Surface* surface = art.svg_.rasterize(width, height, error);
    if (surface == nullptr) return nullptr;
    ++rasterizations_;
    const bool opaque = everyPixelOpaque(surface);
    std::unique_ptr<Blocks> blocks;
    SDL_Texture* texture = nullptr;
    if (software_) {
        // Streaming, so that the software renderer's own pixels can be read back for drawing
        // turned art (see pixels()); in the target's format, so that copies need no conversion.
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, width, height);
        void* pixels = nullptr;
        int pitch = 0;
        if (texture != nullptr && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            SDL_ConvertPixels(width, height, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
            blocks = std::make_unique<Blocks>(Blocks::of(width, height, [&](int x, int y) {
                Uint32 v;
                SDL_memcpy(&v, static_cast<const Uint8*>(pixels) + y * pitch + x * 4, 4);
                return v;
            }));
            SDL_UnlockTexture(texture);
        }
    } else {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
    }
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        error = "cannot make a texture (" + std::string(SDL_GetError()) + ")";
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Art::Raster& r = art.rasters_.emplace_back();
    r.texture = {texture, width, height, opaque, blocks.get()};
    r.exact = exact;
    r.lastUsed = frame_;
    r.blocks = std::move(blocks);
    return &r;
}

PixelView TextureCache::pixels(const Texture& texture) {
    void* pixels = nullptr;
    int pitch = 0;
    Uint32 format = 0;
    int access = 0;
    if (texture.texture == nullptr ||
        SDL_QueryTexture(texture.texture, &format, &access, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_LockTexture(texture.texture, nullptr, &pixels, &pitch) != 0)
        return {};
    // The software renderer hands out its own pixels and keeps them as they are on unlocking.
    SDL_UnlockTexture(texture.texture);
    return {static_cast<const Uint8*>(pixels), pitch, texture.width, texture.height,
            texture.blocks};
}

std::size_t TextureCache::textureCount() const {
    std::size_t n = 0;
    for (const auto& [file, art] : arts_) n += art->rasters_.size();
    return n;
}

}  // namespace platform
