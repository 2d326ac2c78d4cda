/*
 * Splits an SVG's text around its outer tag so that a new size can be set without parsing again.
 * read() loads the file and hands it to parse(), which finds the tag, collects its attributes,
 * settles the art's own size and stores the text before and after the place where a size goes.
 * rasterize() then has resized() join the two halves around the wanted size and gives the result
 * to SDL_image. Failures come back as nullopt or null, with the reason in `error`.
 */
#include "platform/SvgArt.h"

#include <SDL_image.h>
#include "engine/NumberText.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

struct Attribute {
    std::string name;
    std::string value;
};

// A plain number, optionally in "px", or 0: other units cannot be turned into pixels here.
float pixels(const std::string& text) {
    float v = 0.0f;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    auto [p, ec] = engine::readNumber(begin, end, v);
    // Written as a negated test so that NaN is refused along with zero and negative sizes; 0 tells
    // the caller there is no usable size.
    if (ec != std::errc() || !(v > 0.0f)) return 0.0f;
    std::string unit(p, end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    return unit.empty() || unit == "px" ? v : 0.0f;
}

// Width and height of a viewBox, or zeros when it is not one.
struct BoxSize {
    float width = 0.0f;
    float height = 0.0f;
    bool valid() const { return width > 0.0f && height > 0.0f; }
};

// Commas count as spaces, so "0,0,64,32" gives 64 x 32. The first two numbers are read only to get
// past them, and fewer than four numbers give zeros.
BoxSize viewBoxSize(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream in(spaced);
    float x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h)) return {};
    return {w, h};
}

// Reads name="value" pairs from `text` starting at `pos` up to the tag's end; returns the
// position of the '>' or "/>" that closes the tag, or npos.
std::size_t readAttributes(const std::string& text, std::size_t pos, std::vector<Attribute>& out) {
    while (pos < text.size()) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size()) break;
        // Tested only between attributes, so a '>' inside a quoted value does not end the tag.
        if (text[pos] == '>' || text.compare(pos, 2, "/>") == 0) return pos;
        const std::size_t nameStart = pos;
        while (pos < text.size() && text[pos] != '=' &&
               !std::isspace(static_cast<unsigned char>(text[pos])) && text[pos] != '>')
            ++pos;
        Attribute a{text.substr(nameStart, pos - nameStart), {}};
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos < text.size() && text[pos] == '=') {
            ++pos;
            while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
            if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
                return std::string::npos;
            const char quote = text[pos++];
            const std::size_t close = text.find(quote, pos);
            if (close == std::string::npos) return std::string::npos;
            a.value = text.substr(pos, close - pos);
            pos = close + 1;
        }
        // An attribute without '=' is kept with an empty value, and repeated names are all kept,
        // in file order.
        out.push_back(std::move(a));
    }
    return std::string::npos;
}

std::size_t findSvgTag(const std::string& text) {
    for (std::size_t pos = text.find("<svg"); pos != std::string::npos;
         pos = text.find("<svg", pos + 1)) {
        // The character after "<svg" must end the name, so a longer element name that merely
        // starts with it is passed over.
        const char next = pos + 4 < text.size() ? text[pos + 4] : '\0';
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/')
            return pos;
    }
    return std::string::npos;
}

// parse() writes each value back between double quotes. A value that was in single quotes may hold
// double quotes itself, and these would end it early.
std::string quoteless(const std::string& value) {
    std::string out;
    for (char c : value)
        if (c != '"') out += c;
    return out;
}

}  // namespace

std::optional<SvgArt> SvgArt::read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the sprite file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(std::move(text).str(), file.string(), error);
}

std::optional<SvgArt> SvgArt::parse(std::string text, const std::string& name, std::string& error) {
    const std::size_t tag = findSvgTag(text);
    if (tag == std::string::npos) {
        error = name + ": svg: no <svg> element";
        return std::nullopt;
    }
    std::vector<Attribute> attributes;
    const std::size_t close = readAttributes(text, tag + 4, attributes);
    if (close == std::string::npos) {
        error = name + ": svg: the <svg> tag is not closed";
        return std::nullopt;
    }
    BoxSize declared, box;
    for (const Attribute& a : attributes) {
        if (a.name == "width") declared.width = pixels(a.value);
        if (a.name == "height") declared.height = pixels(a.value);
        if (a.name == "viewBox") box = viewBoxSize(a.value);
    }
    SvgArt art;
    art.name_ = name;
    // The declared size counts only when both sides are usable. With width="100%" and viewBox="0 0
    // 64 32", the width reads as 0 and the art becomes 64 x 32.
    if (declared.valid()) {
        art.width_ = declared.width;
        art.height_ = declared.height;
    } else if (box.valid()) {
        art.width_ = box.width;
        art.height_ = box.height;
    } else {
        error = name + ": svg.width: no size in pixels (needs width and height, or a viewBox)";
        return std::nullopt;
    }
    // Without a viewBox the rasteriser would crop instead of scale; the declared size is one.
    art.head_ = "<svg";
    for (const Attribute& a : attributes) {
        // resized() appends these three itself; leaving the old ones in would give the tag
        // duplicate attributes, which XML forbids.
        if (a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio") continue;
        if (a.name == "viewBox" && !box.valid()) continue;
        art.head_ += ' ' + a.name + "=\"" + quoteless(a.value) + '"';
    }
    if (!box.valid())
        art.head_ += " viewBox=\"0 0 " + std::to_string(art.width_) + ' ' +
                     std::to_string(art.height_) + '"';
    // What precedes the tag, such as an XML declaration, goes back in front. `<svg width="64"
    // height="32" fill="red">` leaves a head ending in `fill="red" viewBox="0 0 64.000000
    // 32.000000"` and a tail starting at '>'.
    art.head_.insert(0, text, 0, tag);
    art.tail_ = text.substr(close);
    return art;
}

// The head stops inside the open tag and the tail begins with its closing '>' or "/>", so the new
// attributes land within it. With "none" the art stretches to fill both sides, even when their
// ratio differs from the viewBox.
std::string SvgArt::resized(int width, int height) const {
    return head_ + " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\"" + tail_;
}

SDL_Surface* SvgArt::rasterize(int width, int height, std::string& error) const {
    const std::string text = resized(width, height);
    // The stream reads straight from `text` without copying, so the string must stay alive until
    // the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* loaded = rw != nullptr ? IMG_LoadSVG_RW(rw) : nullptr;
    // IMG_LoadSVG_RW leaves the stream open, so it is closed here whether or not loading worked.
    if (rw != nullptr) SDL_RWclose(rw);
    if (loaded == nullptr) {
        error = name_ + ": cannot draw the art (" + std::string(IMG_GetError()) + ")";
        return nullptr;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;  // as it mostly comes
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The first surface is released even when the conversion failed; from here on only `rgba` is
    // left for the caller to own.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        error = name_ + ": cannot convert the art (" + std::string(SDL_GetError()) + ")";
    return rgba;
}

}  // namespace platform
