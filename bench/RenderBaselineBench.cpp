// The baseline for bench/RenderBench.cpp: a plain SDL program, no engine, that draws the same
// textured quads the game drew, read from a file the game's bench writes:
//   --startup FILE      opens the same window, rasterises the same art, draws the frame once and
//                       prints when it was presented and the peak resident memory
//   (default)           Google Benchmark: draws the frame offscreen; needs --quads=FILE
//
// Quads, one record a line (colours 0..255, angles clockwise degrees as SDL draws them):
//   size W H                          output size in pixels
//   view X Y W H                      the 3:2 view: filled with the background, drawing clipped to
//   it texture ID FILE RW RH             an SVG file rasterised at RW x RH pixels quad ID X Y W H
//   ANGLE FLIP R G B A SW SH
//                                     a texture into a rectangle, from its top-left SW x SH pixels;
//                                     FLIP: 1 = mirrored in x, 2 = in y
//   batch ID N                        a particle system; N lines follow, each:
//   p CX CY HW HH ANGLE R G B A       a particle: centre, half width and height
//   text LINE WRAP CX CY R G B A STRING   a text: line height and wrap width in pixels

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// load() opens this only for a frame that has texts, so a frame of quads and batches alone does
// not need the font installed.
constexpr const char* kFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// The file gives only the width and height of src; its x and y stay zero from the
// value-initialisation in readFrame, which is what anchors it to the texture's top-left. flip is
// cast straight to SDL_RendererFlip, so its numbers must remain SDL's own.
struct Quad {
    int texture;
    SDL_FRect dst;
    double angle;
    int flip;
    SDL_Color color;
    SDL_Rect src;
};

struct Particle {
    float cx, cy, hw, hh, angle;
    SDL_Color color;
};

struct Batch {
    int texture;
    std::vector<Particle> particles;
};

struct Text {
    float line, wrap, cx, cy;
    SDL_Color color;
    std::string text;
};

// Everything of one frame, in drawing order.
struct Frame {
    // Stays 0 until a size record is read, which is how readFrame tells a usable frame from an
    // empty one.
    int width = 0, height = 0;
    SDL_Rect view{};
    // Texture id to the SVG's path and its raster width and height; quads and batches refer to the
    // id.
    std::map<int, std::pair<std::string, std::pair<int, int>>> textures;
    // Drawing order across three separately typed vectors: kind picks the vector and index the
    // element in it. The enumerators share the structs' names but are scoped to Step, so Quad
    // elsewhere in Frame still means the struct.
    struct Step {
        enum { Quad, Batch, Text } kind;
        std::size_t index;
    };
    std::vector<Step> steps;
    std::vector<Quad> quads;
    std::vector<Batch> batches;
    std::vector<Text> texts;
};

// The channels are read as int because extracting into a Uint8 would take a single character:
// "255" would give the code of '2' and leave "55" behind.
SDL_Color readColor(std::istream& in) {
    int r, g, b, a;
    in >> r >> g >> b >> a;
    return {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
            static_cast<Uint8>(a)};
}

// Parses a record a line and skips kinds it does not know. Returns false when the file cannot be
// opened or no positive width was read.
bool readFrame(const std::string& file, Frame& frame) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << file << ": cannot open the quads\n";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string kind;
        l >> kind;
        if (kind == "size") {
            l >> frame.width >> frame.height;
        } else if (kind == "view") {
            float x, y, w, h;
            l >> x >> y >> w >> h;
            // SDL's fill and clip rectangles take whole pixels here, so each value is rounded on
            // its own: x = 10.5 becomes 11 and a width of 599.6 becomes 600.
            frame.view = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                          static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
        } else if (kind == "texture") {
            int id, w, h;
            std::string path;
            l >> id >> path >> w >> h;
            // The path was read up to the first blank, so it must not contain spaces. A repeated
            // id replaces the earlier entry.
            frame.textures[id] = {path, {w, h}};
        } else if (kind == "quad") {
            Quad q{};
            l >> q.texture >> q.dst.x >> q.dst.y >> q.dst.w >> q.dst.h >> q.angle >> q.flip;
            // Takes the next four numbers from the same stream, so it has to sit between reading
            // FLIP and reading SW SH.
            q.color = readColor(l);
            l >> q.src.w >> q.src.h;
            // The size before the push is the index the quad is about to get, so the step must be
            // added first.
            frame.steps.push_back({Frame::Step::Quad, frame.quads.size()});
            frame.quads.push_back(q);
        } else if (kind == "batch") {
            Batch b{};
            std::size_t n = 0;
            l >> b.texture >> n;
            // Particle lines come from the outer stream, so the main loop does not see them. The
            // count is tested before getline, so the record after the last particle is not
            // swallowed; a file that ends early just gives a shorter batch.
            for (std::size_t i = 0; i < n && std::getline(in, line); ++i) {
                std::istringstream pl(line);
                std::string p;
                Particle particle{};
                pl >> p >> particle.cx >> particle.cy >> particle.hw >> particle.hh >>
                    particle.angle;
                particle.color = readColor(pl);
                b.particles.push_back(particle);
            }
            frame.steps.push_back({Frame::Step::Batch, frame.batches.size()});
            frame.batches.push_back(std::move(b));
        } else if (kind == "text") {
            Text t{};
            l >> t.line >> t.wrap >> t.cx >> t.cy;
            t.color = readColor(l);
            // Skips the blank after the colour, then takes the rest of the line, so the text may
            // contain spaces.
            std::getline(l >> std::ws, t.text);
            frame.steps.push_back({Frame::Step::Text, frame.texts.size()});
            frame.texts.push_back(std::move(t));
        }
    }
    return frame.width > 0;
}

// The SVG with its outer width and height set to the raster size, so SDL_image draws it there.
std::string resizedSvg(const std::string& svg, int w, int h) {
    const std::size_t tag = svg.find("<svg");
    const std::size_t end = svg.find('>', tag);
    std::string head = svg.substr(tag, end - tag);
    // The leading space keeps an attribute such as stroke-width from matching. For a 64 x 128
    // raster, a tag with width="10" height="20" and a viewBox loses the first two and gets
    // width="64" height="128" after the viewBox, which still maps the drawing onto the new size.
    for (const char* attribute : {" width=\"", " height=\""}) {
        const std::size_t at = head.find(attribute);
        if (at == std::string::npos) continue;
        const std::size_t close = head.find('"', at + std::strlen(attribute));
        head.erase(at, close + 1 - at);
    }
    return svg.substr(0, tag) + head + " width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + '"' + svg.substr(end);
}

// Turns a Frame into textures once in load(), then draws it any number of times with draw(). It
// keeps a reference to the frame, which must outlive it, and its textures belong to the renderer,
// so it must be destroyed before the renderer; both users give it an inner block for that.
class Drawer {
public:
    Drawer(SDL_Renderer* renderer, const Frame& frame) : renderer_(renderer), frame_(frame) {}
    ~Drawer() {
        for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
        for (SDL_Texture* t : texts_) SDL_DestroyTexture(t);
        if (font_ != nullptr) TTF_CloseFont(font_);
        if (!frame_.texts.empty()) TTF_Quit();
    }

    bool load() {
        for (const auto& [id, entry] : frame_.textures) {
            std::ifstream in(entry.first, std::ios::binary);
            std::ostringstream svg;
            svg << in.rdbuf();
            const std::string sized =
                resizedSvg(svg.str(), entry.second.first, entry.second.second);
            // The stream reads from the string's memory without copying it, so sized must live
            // until the stream is closed. IMG_LoadSVG_RW leaves the closing to the caller.
            SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
            SDL_Surface* surface = IMG_LoadSVG_RW(rw);
            SDL_RWclose(rw);
            if (surface == nullptr) return false;
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            textures_[id] = texture;
        }
        if (frame_.texts.empty()) return true;
        TTF_Init();
        font_ = TTF_OpenFont(kFont, 100);
        if (font_ == nullptr) return false;
        // Line height in pixels per point of font size, measured at 100 points. If the height
        // there is 160, this is 1.6, and a text with a line height of 40 is set at 25 points.
        const float perPoint = static_cast<float>(TTF_FontHeight(font_)) / 100.0f;
        TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
        for (const Text& t : frame_.texts) {
            TTF_SetFontSize(font_, std::max(1, static_cast<int>(std::lround(t.line / perPoint))));
            // Rendered in white so that the colour modulation in drawText can multiply it into the
            // text's own colour.
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
                font_, t.text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(t.wrap));
            if (s == nullptr) return false;
            // Pushed in the order of frame_.texts, so one step index finds both the text and its
            // texture.
            texts_.push_back(SDL_CreateTextureFromSurface(renderer_, s));
            SDL_FreeSurface(s);
        }
        return true;
    }

    // Paints the surround, then the view's background, then the steps clipped to the view, later
    // ones over earlier ones. Presenting belongs to the work measured, as SDL may hold queued draw
    // calls until then.
    void draw() {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 246, 232, 240, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, 255, 250, 244, 255);
        SDL_RenderFillRect(renderer_, &frame_.view);
        SDL_RenderSetClipRect(renderer_, &frame_.view);
        for (const Frame::Step& step : frame_.steps) {
            if (step.kind == Frame::Step::Quad) drawQuad(frame_.quads[step.index]);
            if (step.kind == Frame::Step::Batch) drawBatch(frame_.batches[step.index]);
            if (step.kind == Frame::Step::Text) drawText(step.index);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    void drawQuad(const Quad& q) {
        SDL_Texture* t = textures_[q.texture];
        // Modulation is kept by the texture, and quads may share one, so both colour and alpha are
        // set before each copy.
        SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
        SDL_SetTextureAlphaMod(t, q.color.a);
        // Unturned quads take the plain copy. In the other call the null centre makes SDL rotate
        // about the middle of dst.
        if (q.angle == 0.0 && q.flip == 0)
            SDL_RenderCopyF(renderer_, t, &q.src, &q.dst);
        else
            SDL_RenderCopyExF(renderer_, t, &q.src, &q.dst, q.angle, nullptr,
                              static_cast<SDL_RendererFlip>(q.flip));
    }

    // Draws a whole particle system in one call, with four vertices and six indices per particle.
    // The buffers are members so that clearing them keeps their capacity for the next batch.
    // Colours travel in the vertices, so the texture needs no modulation.
    void drawBatch(const Batch& b) {
        vertices_.clear();
        indices_.clear();
        for (const Particle& p : b.particles) {
            const double a = p.angle * std::numbers::pi / 180.0;
            const auto cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
            const int base = static_cast<int>(vertices_.size());
            constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& k : kCorners) {
                const float dx = k[0] * p.hw, dy = k[1] * p.hh;
                // Rotates the corner offset about the centre; with y pointing down this turns
                // clockwise. At 90 degrees with hw = 2 and hh = 1, corner (1, 1) lands at (cx - 1,
                // cy + 2). The last pair maps -1..1 to texture coordinates 0..1.
                vertices_.push_back({{p.cx + dx * cs - dy * sn, p.cy + dx * sn + dy * cs},
                                     p.color,
                                     {(k[0] + 1.0f) * 0.5f, (k[1] + 1.0f) * 0.5f}});
            }
            // Two triangles sharing a diagonal; the second particle has base 4 and adds 4, 5, 6
            // and 4, 6, 7.
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        SDL_RenderGeometry(renderer_, textures_[b.texture], vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }

    void drawText(std::size_t index) {
        const Text& t = frame_.texts[index];
        SDL_Texture* texture = texts_[index];
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // Only ever shrinks: a 300 pixel texture with a wrap width of 200 is drawn at two thirds
        // in both directions, while a narrower one keeps its size. The result is centred on (cx,
        // cy).
        const float scale = std::min(1.0f, t.wrap / static_cast<float>(w));
        const SDL_FRect dst{t.cx - w * scale * 0.5f, t.cy - h * scale * 0.5f, w * scale, h * scale};
        SDL_SetTextureColorMod(texture, t.color.r, t.color.g, t.color.b);
        SDL_SetTextureAlphaMod(texture, t.color.a);
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    }

    SDL_Renderer* renderer_;
    const Frame& frame_;
    std::map<int, SDL_Texture*> textures_;
    std::vector<SDL_Texture*> texts_;
    TTF_Font* font_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Exit codes: 2 when the quads cannot be read, 1 when SDL or the art fails, 0 after printing the
// figures.
int startup(const std::string& file) {
    Frame frame;
    if (!readFrame(file, frame)) return 2;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Sparkle Kitchen", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, frame.width, frame.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to whatever renderer SDL can offer when there is no accelerated one with vsync.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    long long presented = 0;
    {
        Drawer drawer(renderer, frame);
        if (!drawer.load()) return 1;
        drawer.draw();
        // Read right after draw() returns from presenting. The system clock counts from the epoch,
        // so the figure can be set against a time taken outside this process.
        presented = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    rusage usage{};
    // ru_maxrss is a high-water mark, so asking after the cleanup still gives the peak; Linux
    // reports it in kilobytes.
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "presented_ns " << presented << "\npeak_rss_kb " << usage.ru_maxrss << '\n';
    return 0;
}

// Set by main before the benchmarks run, as a benchmark function receives nothing but its state.
std::string gQuads;

void BM_DrawFrame(benchmark::State& state) {
    Frame frame;
    if (!readFrame(gQuads, frame)) return state.SkipWithError("cannot read the quads");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws into the surface's pixels, so the surface is freed after it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Drawer drawer(renderer, frame);
        if (!drawer.load()) {
            state.SkipWithError("cannot load the art");
        } else {
            // One untimed draw first, so that first-use costs such as growing the vertex buffers
            // stay out of the measurement.
            drawer.draw();
            for (auto _ : state) drawer.draw();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// The startup mode is recognised only as the first argument and bypasses Google Benchmark
// altogether.
int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--startup") == 0) return startup(argv[2]);
    std::vector<char*> rest;
    // Starts at 0 so that the program name stays first in rest, where Initialize expects it; the
    // quads option is held back because it is not one of the library's.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--quads=", 8) == 0)
            gQuads = argv[i] + 8;
        else
            rest.push_back(argv[i]);
    }
    if (gQuads.empty()) {
        std::cerr << "bench_RenderBaselineBench: give the quads written by bench_RenderBench with "
                     "--quads=FILE\n";
        return 2;
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
