#pragma once
// One SVG file held in memory, rasterised on demand at any pixel size. SDL_image of this
// version draws an SVG at the size written in the file, so the size is rewritten in memory
// before each rasterisation to keep the art crisp at the size it is drawn.

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class SvgArt {
public:
    /// Reads the file when its art is first needed; nullopt and `error` (naming the file and
    /// what is wrong) when it cannot be read or has no usable size.
    static std::optional<SvgArt> read(const std::filesystem::path& file, std::string& error);
    /// Same from text already in memory; `name` is used in messages.
    static std::optional<SvgArt> parse(std::string text, const std::string& name,
                                       std::string& error);

    /// The size the file declares, in its own pixels.
    float width() const { return width_; }
    float height() const { return height_; }

    /// A new RGBA surface of exactly `width` x `height` pixels (the caller frees it), or null
    /// with `error` set.
    SDL_Surface* rasterize(int width, int height, std::string& error) const;
    /// The SVG text with the outer element resized to `width` x `height` pixels.
    std::string resized(int width, int height) const;

private:
    std::string name_;
    std::string head_;  // the text before the outer <svg ...> tag's attributes end
    std::string tail_;  // everything from the end of that tag on
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace platform
