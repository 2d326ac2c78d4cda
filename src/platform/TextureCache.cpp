#include "platform/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/ThreadPool.h"

namespace platform {

namespace {
constexpr float kStepsPerOctave = 4.0f;

// Workers for a window's art: one or two, leaving the frames a core of their own. More would
// finish a new scene's art sooner on a big machine, but each holds a raster's worth of memory
// while it works.
int rasterWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 2);
}
}  // namespace

// A rasterisation in the background: the worker fills `pixels`, then sets `done`.
struct TextureCache::Art::Job {
    std::atomic<bool> done{false};
    RasterPixels pixels;
    bool started = false;  // posted to the workers (the frames' thread's alone)
};

// Told by each worker that ends a raster; the frames' thread may wait for it.
struct TextureCache::Finished {
    std::mutex mutex;
    std::condition_variable told;
};

TextureCache::TextureCache(SDL_Renderer* renderer, Rastering rastering) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (rastering == Rastering::InBackground) {
        workers_ = std::make_unique<engine::ThreadPool>(1, rasterWorkers());
        finished_ = std::make_shared<Finished>();
    }
}

TextureCache::~TextureCache() {
    clear();
    workers_.reset();  // what is under way ends with its own copy of the art
}

void TextureCache::clear() {
    for (auto& [file, art] : arts_)
        for (auto& r : art->rasters_) SDL_DestroyTexture(r.texture.texture);
    arts_.clear();
    wanted_.clear();
    inFlightBytes_ = 0;  // what is under way for the old scene ends by itself
}

namespace {
std::size_t rasterBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

void TextureCache::beginFrame(const std::string& scene) {
    ++frame_;
    if (!started_ || scene != scene_) {
        clear();
        scene_ = scene;
        started_ = true;
        return;
    }
    for (auto& [file, art] : arts_) {
        collect(*art);
        auto& rasters = art->rasters_;
        std::erase_if(rasters, [&](const Art::Raster& r) {
            if (frame_ - r.lastUsed <= kKeepFrames) return false;
            SDL_DestroyTexture(r.texture.texture);
            return true;
        });
    }
    postWanted();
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
    if (!workers_) {
        ++rasterizations_;
        Art::Raster* r = make(art, RasterPixels::of(*art.svg_, made.first, made.second, software_),
                              still, error);
        return r != nullptr ? r->texture : Texture{};
    }
    const bool underWay = std::any_of(
        art.pending_.begin(), art.pending_.end(),
        [&](const Art::Pending& p) { return p.width == made.first && p.height == made.second; });
    if (!underWay) {
        ++rasterizations_;
        auto job = std::make_shared<Art::Job>();
        art.pending_.push_back({made.first, made.second, still, job});
        wanted_.push_back({&art, std::move(job), made.first, made.second});
    }
    return standIn(art, size.first, size.second);
}

void TextureCache::postWanted() {
    if (wanted_.empty() || !workers_) return;
    std::stable_sort(wanted_.begin(), wanted_.end(), [](const Wanted& a, const Wanted& b) {
        return rasterBytes(a.width, a.height) > rasterBytes(b.width, b.height);
    });
    std::erase_if(wanted_, [&](Wanted& w) {
        const std::size_t bytes = rasterBytes(w.width, w.height);
        if (inFlightBytes_ != 0 && inFlightBytes_ + bytes > kRastersInFlightBytes) return false;
        inFlightBytes_ += bytes;
        w.job->started = true;
        workers_->post(
            [job = w.job, svg = w.art->svg_, width = w.width, height = w.height,
             software = software_, finished = finished_] {
                job->pixels = RasterPixels::of(*svg, width, height, software);
                {
                    // Under the lock, so that a wait that has just looked cannot miss it.
                    std::lock_guard lock(finished->mutex);
                    job->done.store(true, std::memory_order_release);
                }
                finished->told.notify_all();
                return true;
            },
            engine::WorkRunner::Priority::Now);
        return true;
    });
}

void TextureCache::waitForRaster(std::chrono::steady_clock::duration longest) {
    std::vector<const Art::Job*> underWay;
    for (const auto& [file, art] : arts_)
        for (const Art::Pending& p : art->pending_)
            if (p.job->started) underWay.push_back(p.job.get());
    if (underWay.empty()) {
        std::this_thread::sleep_for(longest);  // nothing to end the wait sooner
        return;
    }
    std::unique_lock lock(finished_->mutex);
    finished_->told.wait_for(lock, longest, [&] {
        return std::any_of(underWay.begin(), underWay.end(), [](const Art::Job* job) {
            return job->done.load(std::memory_order_acquire);
        });
    });
}

// Meanwhile, the texture of the art nearest the size asked for: drawn scaled, it is the right
// picture at once; without any, the item waits.
Texture TextureCache::standIn(Art& art, int width, int height) {
    Art::Raster* best = nullptr;
    auto distance = [&](const Art::Raster& r) {
        return std::abs(r.texture.width - width) + std::abs(r.texture.height - height);
    };
    for (Art::Raster& r : art.rasters_)
        if (best == nullptr || distance(r) < distance(*best)) best = &r;
    if (best == nullptr) return {.pending = true};
    best->lastUsed = frame_;
    return best->texture;
}

void TextureCache::collect(Art& art) {
    std::erase_if(art.pending_, [&](Art::Pending& p) {
        if (!p.job->done.load(std::memory_order_acquire)) return false;
        inFlightBytes_ -= std::min(inFlightBytes_, rasterBytes(p.width, p.height));
        std::string error;
        // A failure shows when the art is asked for at once; here it leaves the item waiting
        // for a size that works, as the renderer logs the art's first failure.
        make(art, std::move(p.job->pixels), p.exact, error);
        return true;
    });
}

bool TextureCache::busy() const {
    return std::any_of(arts_.begin(), arts_.end(),
                       [](const auto& a) { return !a.second->pending_.empty(); });
}

TextureCache::Art::Raster* TextureCache::make(Art& art, RasterPixels pixels, bool exact,
                                              std::string& error) {
    if (!pixels.ok()) {
        error = pixels.error();
        return nullptr;
    }
    const SDL_Surface* surface = pixels.surface();
    const int width = surface->w, height = surface->h;
    SDL_Texture* texture = nullptr;
    if (software_) {
        // Streaming, so that the software renderer's own pixels can be read back for drawing
        // turned art (see pixels()); the pixels are already in its format.
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture != nullptr)
            SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    } else {
        texture = SDL_CreateTextureFromSurface(renderer_, const_cast<SDL_Surface*>(surface));
    }
    if (texture == nullptr) {
        error = "cannot make a texture (" + std::string(SDL_GetError()) + ")";
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Art::Raster& r = art.rasters_.emplace_back();
    r.blocks = pixels.takeBlocks();
    r.texture = {texture, width, height, pixels.opaque(), r.blocks.get()};
    r.exact = exact;
    r.lastUsed = frame_;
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

std::size_t TextureCache::rastersUnderWay() const {
    std::size_t n = 0;
    for (const auto& [file, art] : arts_)
        n += static_cast<std::size_t>(
            std::count_if(art->pending_.begin(), art->pending_.end(),
                          [](const Art::Pending& p) { return p.job->started; }));
    return n;
}

std::size_t TextureCache::textureCount() const {
    std::size_t n = 0;
    for (const auto& [file, art] : arts_) n += art->rasters_.size();
    return n;
}

}  // namespace platform
