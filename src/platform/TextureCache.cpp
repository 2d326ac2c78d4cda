/*
 * Keeps the parsed art of each SVG file together with the rasters made from it, and reuses a
 * raster when the rounded size matches exactly. Requests stamp rasters with the frame number,
 * which beginFrame() advances before it looks for stale ones. A change of scene empties the whole
 * map, so Art pointers obtained earlier must not be used after it.
 */
#include "platform/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kStepsPerOctave = 4.0f;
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
    // Only rasters expire here; the parsed art stays, so drawing it again needs no file access.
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
    // Nothing is stored for a failed read, so the next call tries the file again.
    if (!svg) return nullptr;
    auto [it, added] = arts_.emplace(key, std::unique_ptr<Art>(new Art(std::move(*svg))));
    return it->second.get();
}

std::pair<int, int> TextureCache::rasterSize(float width, float height, float pixelWidth,
                                             float pixelHeight) {
    // The larger ratio covers both sides: 100 x 100 art drawn at 150 x 120 needs 1.5, which rounds
    // up to 2^0.75 and gives 168 x 168. The lower bound keeps the logarithm defined for a zero
    // size.
    const float needed = std::max({pixelWidth / width, pixelHeight / height, 1e-4f});
    // The small subtraction stops float error from pushing an exact step up to the next: a ratio
    // of 2 stays 2.
    float scale =
        std::exp2(std::ceil(std::log2(needed) * kStepsPerOctave - 1e-3f) / kStepsPerOctave);
    // The cap comes after the rounding, which could otherwise step past the limit.
    scale = std::min(scale, static_cast<float>(kMaxSide) / std::max(width, height));
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    return {w, h};
}

Texture TextureCache::texture(Art& art, float pixelWidth, float pixelHeight, std::string& error) {
    const auto [w, h] = rasterSize(art.width(), art.height(), pixelWidth, pixelHeight);
    for (auto& r : art.rasters_) {
        if (r.texture.width == w && r.texture.height == h) {
            r.lastUsed = frame_;
            return r.texture;
        }
    }
    SDL_Surface* surface = art.svg_.rasterize(w, h, error);
    if (surface == nullptr) return {};
    ++rasterizations_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        error = "cannot make a texture (" + std::string(SDL_GetError()) + ")";
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    art.rasters_.push_back({{texture, w, h}, frame_});
    return {texture, w, h};
}

std::size_t TextureCache::textureCount() const {
    std::size_t n = 0;
    for (const auto& [file, art] : arts_) n += art->rasters_.size();
    return n;
}

}  // namespace platform
