#include "platform/Offscreen.h"

#include <SDL_image.h>

#include "engine/Engine.h"

namespace platform {

Offscreen::Offscreen(engine::Engine& engine, int width, int height)
    : engine_(&engine), width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        error_ = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                 " image (" + SDL_GetError() + ")";
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        error_ = std::string("cannot draw into an image (") + SDL_GetError() + ")";
        return;
    }
    drawer_ = std::make_unique<Renderer>(renderer_, engine.log());
}

Offscreen::~Offscreen() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void Offscreen::draw() {
    if (!ok()) return;
    drawer_->drawFrame(*engine_);
    SDL_RenderPresent(renderer_);
}

bool Offscreen::savePng(const std::filesystem::path& file, std::string& error) const {
    if (!ok()) {
        error = file.string() + ": " + error_;
        return false;
    }
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        error = file.string() + ": cannot write the screenshot (" + IMG_GetError() + ")";
        return false;
    }
    return true;
}

Rgba Offscreen::pixel(int x, int y) const {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, sizeof value);
    Rgba p;
    SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

}  // namespace platform
