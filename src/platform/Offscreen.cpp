/*
 * Owns an SDL surface and a software renderer drawing into it, and runs the shared Renderer on the
 * pair. The constructor builds surface, renderer and drawer in that order and stops at the first
 * failure, so a null renderer_ means unusable and error_ says why. After each engine frame draw()
 * fills the surface; savePng() and pixel() then read that same memory. The PNG is encoded into a
 * string through a small custom stream before it goes to disk.
 */
#include "platform/Offscreen.h"

#include <SDL_image.h>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/OutputFile.h"

namespace platform {

Offscreen::Offscreen(engine::Engine& engine, int width, int height, Rastering rastering)
    : engine_(&engine), width_(width), height_(height) {
    // Four bytes a pixel in a fixed format, which pixel() relies on when it steps x * 4 bytes
    // along a row.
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
    drawer_ = std::make_unique<Renderer>(
        renderer_, engine.log(), engine.assets().gameData(), [this] { return surface_; },
        rastering);
}

Offscreen::~Offscreen() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool Offscreen::draw() {
    if (!ok() || !drawer_->drawFrame(*engine_)) return false;
    // SDL queues drawing commands; presenting carries them out, so the surface holds the finished
    // frame when this returns.
    SDL_RenderPresent(renderer_);
    return true;
}

namespace {
// SDL_image writes the PNG into memory through this stream; the file is written in one checked
// step after, because SDL_image does not report a failed write to a file (a full disk).
std::size_t SDLCALL appendToBuffer(SDL_RWops* stream, const void* data, std::size_t size,
                                   std::size_t count) {
    auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
    bytes->append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 SDLCALL bufferSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

// Only asking where the end is is supported: the encoder writes straight through.
Sint64 SDLCALL bufferSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    const Sint64 size = bufferSize(stream);
    // Bytes are only ever appended, so the current position and the end are the same place: the
    // size.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
    return SDL_SetError("the PNG buffer cannot seek");
}

std::size_t SDLCALL readNothing(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}

int SDLCALL freeBuffer(SDL_RWops* stream) {
    // Frees the stream alone; the string behind it is a local of savePng, which reads it
    // afterwards.
    SDL_FreeRW(stream);
    return 0;
}
}  // namespace

bool Offscreen::savePng(const std::filesystem::path& file, std::string& error) const {
    if (!ok()) {
        error = file.string() + ": " + error_;
        return false;
    }
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        error = file.string() + ": cannot write the screenshot (" + SDL_GetError() + ")";
        return false;
    }
    stream->size = bufferSize;
    stream->seek = bufferSeek;
    stream->read = readNothing;
    stream->write = appendToBuffer;
    stream->close = freeBuffer;
    stream->hidden.unknown.data1 = &png;
    // The final 1 makes SDL_image close the stream itself, through freeBuffer.
    if (IMG_SavePNG_RW(surface_, stream, 1) != 0) {
        error = file.string() + ": cannot write the screenshot (" + IMG_GetError() + ")";
        return false;
    }
    error = engine::writeOutputFile(file, png, "screenshot");
    return error.empty();
}

Rgba Offscreen::pixel(int x, int y) const {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Rows lie pitch bytes apart, which may be more than width * 4.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, sizeof value);
    Rgba p;
    SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

}  // namespace platform
