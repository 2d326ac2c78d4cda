// The game's art: the emoji manifest against the installed icon set, the extraction tool, and
// every SVG the game ships rasterised the way the game does it.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// These constants are initialised in the order written, so kSourceDir has to stay above the paths
// built from it.
const fs::path kSourceDir = SK_SOURCE_DIR;
const fs::path kManifest = kSourceDir / "data/emoji.json";
const fs::path kIcons = kSourceDir / "node_modules/@iconify-json/fluent-emoji-flat/icons.json";
const fs::path kCommonSprites = kSourceDir / "data/sprites/common";
const fs::path kTrashSprites = kSourceDir / "data/sprites/Level2";
// The extracted emoji and the tool lie in the build tree, not the source tree, so the tests that
// use them need the build to have run first.
const fs::path kEmojiSprites = fs::path(SK_BINARY_DIR) / "data/sprites/emoji";
const fs::path kTool = fs::path(SK_BINARY_DIR) / "tools/extract-emoji";

std::string readText(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // tool started next reads the full text.
    std::ofstream(path, std::ios::binary) << text;
}

// The manifest's sprite -> icon pairs in file order, duplicates kept (a plain parse would silently
// keep only the last of two equal keys).
std::vector<std::pair<std::string, std::string>> manifestEntries() {
    std::vector<std::string> keys;
    const json manifest =
        json::parse(readText(kManifest), [&](int depth, json::parse_event_t event, json& value) {
            // The parser reports the root object's own keys at depth 1, so depth 2 picks the
            // entries one level down: {"icons": {"cup": "x"}} records "cup" but not "icons".
            // Returning true keeps each value in the parsed result.
            if (depth == 2 && event == json::parse_event_t::key) keys.push_back(value);
            return true;
        });
    std::vector<std::pair<std::string, std::string>> entries;
    // A key written twice gives two pairs, both with the icon the parsed object kept, which is
    // enough for counting names. at() throws for a depth 2 key that is not under "icons".
    for (const auto& key : keys) entries.emplace_back(key, manifest.at("icons").at(key));
    return entries;
}

const json& iconSet() {
    // Parsed on the first call and kept for the whole run, because tests look up icons once or
    // more per manifest entry.
    static const json set = json::parse(readText(kIcons));
    return set;
}

// Follows aliases down to a drawn icon; empty when the name leads nowhere.
std::string drawnIconOf(const std::string& name) {
    std::string current = name;
    // The bound is what ends a cycle: two aliases naming each other use up the 16 rounds and give
    // "" like an unknown name. A chain of up to 15 aliases still reaches its icon.
    for (int depth = 0; depth < 16; ++depth) {
        // Icons are looked up before aliases, so a name found in both counts as the drawn icon.
        if (iconSet()["icons"].contains(current)) return current;
        if (!iconSet()["aliases"].contains(current)) return "";
        current = iconSet()["aliases"][current]["parent"];
    }
    return "";
}

std::vector<fs::path> svgsUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    // A missing folder makes the iterator throw instead of yielding an empty list, so the calling
    // test fails.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes failures appear in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// Everything the game may load as a sprite: its own art in every scene folder and the emoji.
std::vector<fs::path> allGameSvgs() {
    auto files = svgsUnder(kSourceDir / "data/sprites");
    const auto emoji = svgsUnder(kEmojiSprites);
    files.insert(files.end(), emoji.begin(), emoji.end());
    return files;
}

// What SDL_image's small rasteriser cannot draw, found in the SVG text; empty when it can draw it.
// It skips these elements and attributes silently, so an icon using them renders wrong or blank.
std::string unsupportedFeature(const std::string& svg) {
    // The closing \b demands the whole element name, so "<text" does not match "<textPath".
    // Elements are searched before attributes, and the first find is the one returned.
    static const std::regex element(
        "<(text|filter|mask|clipPath|use|style|image|pattern|foreignObject|symbol|marker)\\b");
    // The leading whitespace keeps names that merely end alike, such as data-filter, from
    // matching. It is also why xlink:href needs its own alternative beside href.
    static const std::regex attribute("\\s(filter|mask|clip-path|href|xlink:href)\\s*=");
    std::smatch found;
    if (std::regex_search(svg, found, element)) return "<" + found[1].str() + ">";
    if (std::regex_search(svg, found, attribute)) return found[1].str() + "=";
    // It reads bounding-box gradient coordinates without a unit as pixels of the whole picture, so
    // x2="1" squeezes the gradient into one pixel and y1="0" starts it at the top of the picture
    // rather than of the shape; only percentages (or user-space gradients) come out right.
    static const std::regex gradient("<(linearGradient|radialGradient)\\b[^>]*>");
    static const std::regex coordinate("\\s(x1|y1|x2|y2|cx|cy|r|fx|fy)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), gradient);
         it != std::sregex_iterator(); ++it) {
        // The inner iterator points into this string, so it must be a named copy that outlives the
        // loop and not the temporary from str().
        const std::string tag = it->str();
        // User-space coordinates are meant to be plain numbers, so x2="80" in such a gradient
        // passes and the whole tag is skipped.
        if (tag.find("gradientUnits=\"userSpaceOnUse\"") != std::string::npos) continue;
        for (auto c = std::sregex_iterator(tag.begin(), tag.end(), coordinate);
             c != std::sregex_iterator(); ++c) {
            const std::string value = (*c)[2];
            // An empty value counts as unitless too. With cx="0.5" r="50%" the loop returns at cx
            // and does not get to r; a coordinate left out of the tag is not checked.
            if (value.empty() || value.back() != '%') {
                return "unitless gradient " + (*c)[1].str() + "=\"" + value + "\"";
            }
        }
    }
    return "";
}

// All zeros means the file could not be loaded or converted; callers tell that from a blank
// picture by the width.
struct Raster {
    int width = 0;
    int height = 0;
    long visible = 0;  // pixels with any coverage
    long opaque = 0;   // fully covered pixels
};

// Rasterises the file exactly as the game's texture loader does and counts its covered pixels.
Raster rasterise(const fs::path& path) {
    Raster raster;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return raster;
    // RGBA32 names the order of the bytes in memory on either endianness, which is what makes byte
    // 3 of a pixel its alpha below. The loaded surface may have another layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return raster;
    raster.width = rgba->w;
    raster.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width *
        // 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8 alpha = row[x * 4 + 3];
            // Each comparison adds 0 or 1. A half-covered edge pixel with alpha 128 counts as
            // visible but not as opaque, and an opaque one counts in both.
            raster.visible += alpha > 0;
            raster.opaque += alpha == 255;
        }
    }
    SDL_FreeSurface(rgba);
    return raster;
}

// The picture at 32 x 32 as colour times coverage (0..1 each), so what is transparent counts
// alike whatever colour it carries; empty when it cannot be drawn.
std::vector<float> pictureOf(const fs::path& path) {
    constexpr int kSide = 32;
    std::vector<float> picture;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return picture;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(file, kSide, kSide);
    // The sized SVG loader leaves the stream open, so it is closed here, before the result is
    // checked, to cover the failure path as well.
    SDL_RWclose(file);
    if (!loaded) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const float alpha = row[x * 4 + 3] / 255.0f;
            // White at alpha 51 is stored as 0.2, 0.2, 0.2 and then 0.2 for the coverage, while a
            // fully transparent pixel is four zeros whatever its colour bytes hold.
            for (int c = 0; c < 3; ++c) picture.push_back(row[x * 4 + c] / 255.0f * alpha);
            picture.push_back(alpha);
        }
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// How far apart two pictures of the same size are: the mean difference over every channel.
float difference(const std::vector<float>& a, const std::vector<float>& b) {
    // 1.0 is the largest mean possible with channels in 0..1, so pictures that cannot be compared
    // count as wholly different. A caller looking for a minimum difference has to rule out empty
    // pictures itself.
    if (a.size() != b.size() || a.empty()) return 1.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

using ToolRun = test::RunResult;

ToolRun runTool(const fs::path& manifest, const fs::path& icons, const fs::path& out) {
    // The tool takes the manifest, the icon set and the output folder in that order. The quotes
    // keep a path with spaces in one piece.
    return test::runCommand("'" + kTool.string() + "' '" + manifest.string() + "' '" +
                            icons.string() + "' '" + out.string() + "'");
}

// ---- the manifest ----

TEST(ArtTest, EveryManifestEntryNamesAnIconOfTheSet) {
    const auto entries = manifestEntries();
    // Without this an empty manifest would pass, as the loop would have nothing to check.
    ASSERT_FALSE(entries.empty()) << kManifest;
    for (const auto& [sprite, icon] : entries) {
        EXPECT_NE(drawnIconOf(icon), "")
            << kManifest << ": entry \"" << sprite << "\": icon \"" << icon << "\"";
    }
}

TEST(ArtTest, ManifestHasTheSpritesTheLevelsNeed) {
    std::set<std::string> sprites;
    for (const auto& [sprite, icon] : manifestEntries()) sprites.insert(sprite);
    // The trash pieces are left out of this list because they may come from the scene's own art
    // instead; the next test covers them.
    std::vector<std::string> needed = {
        "plate", "bowl", "cup",   "sponge", "soap",       "cleaner", "waterSpray",  "brush",
        "towel", "fork", "spoon", "knife",  "chopsticks", "screw",   "screwdriver", "glue",
        "bin",   "hand", "star",  "lock",   "unlock",     "speaker", "speakerOff"};
    for (const auto& name : needed) EXPECT_TRUE(sprites.contains(name)) << name;
}

// A piece of rubbish is drawn either by the trash scene's own art or by an emoji, never both (the
// scene's folder would hide the emoji without a word), and no two of the nine look alike.
TEST(ArtTest, TheNineTrashPiecesAreDrawnOnceAndLookDifferent) {
    const auto entries = manifestEntries();
    const std::map<std::string, std::string> icons(entries.begin(), entries.end());
    std::vector<std::pair<std::string, std::vector<float>>> pieces;
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "trash" + std::to_string(i);
        const fs::path own = kTrashSprites / (name + ".svg");
        const bool drawn = fs::exists(own), emoji = icons.contains(name);
        // On two bools, "not equal" means exactly one is true: a piece with no source fails as
        // surely as one with two.
        ASSERT_NE(drawn, emoji) << name << ": drawn " << drawn << ", emoji " << emoji;
        pieces.emplace_back(name, pictureOf(drawn ? own : kEmojiSprites / (name + ".svg")));
        // Needed before the comparison below, where difference() gives 1.0 for an empty picture
        // and an undrawable piece would pass as unlike the rest.
        ASSERT_FALSE(pieces.back().second.empty()) << name;
    }
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        // Starting at a + 1 compares each pair once and no piece with itself: 36 pairs for nine
        // pieces.
        for (std::size_t b = a + 1; b < pieces.size(); ++b) {
            // A full 32 x 32 picture holds 4096 numbers, so a mean above 0.05 asks for a summed
            // difference of more than 204.8.
            EXPECT_GT(difference(pieces[a].second, pieces[b].second), 0.05f)
                << pieces[a].first << " and " << pieces[b].first << " look alike";
        }
    }
}

TEST(ArtTest, SpriteNamesAreUniqueAcrossCommonArtAndEmoji) {
    std::map<std::string, int> seen;
    // This relies on manifestEntries() keeping duplicates: "cup" written twice counts 2, and so
    // does "cup" in the manifest beside a common cup.svg.
    for (const auto& [sprite, icon] : manifestEntries()) ++seen[sprite];
    for (const auto& file : svgsUnder(kCommonSprites)) ++seen[file.stem().string()];
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << "sprite name " << name;
}

// ---- what the build extracted ----

TEST(ArtTest, BuildExtractedExactlyTheManifestEntries) {
    std::set<std::string> expected;
    for (const auto& [sprite, icon] : manifestEntries()) expected.insert(sprite + ".svg");
    std::set<std::string> extracted;
    for (const auto& file : svgsUnder(kEmojiSprites)) extracted.insert(file.filename().string());
    // Comparing whole sets works both ways: an entry without a file fails, and so does a file left
    // behind by an entry that is gone.
    EXPECT_EQ(extracted, expected) << kEmojiSprites;
}

TEST(ArtTest, ExtractedEmojiKeepTheIconBodyAndViewBox) {
    for (const auto& [sprite, icon] : manifestEntries()) {
        const std::string svg = readText(kEmojiSprites / (sprite + ".svg"));
        // An alias has no body of its own, so the file is compared with the icon at the end of the
        // chain. That holds for flipped and turned aliases too, since the tool wraps the body in a
        // group and does not rewrite it.
        const json& data = iconSet()["icons"][drawnIconOf(icon)];
        EXPECT_NE(svg.find(data["body"].get<std::string>()), std::string::npos) << sprite;
        // The icon's own size comes first, then the set's default, then 16. In a set with width
        // 32, an icon that states just a height of 48 gets the box 0 0 32 48.
        const int width = data.value("width", iconSet().value("width", 16));
        const int height = data.value("height", iconSet().value("height", 16));
        const std::string box =
            "viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\"";
        EXPECT_NE(svg.find(box), std::string::npos) << sprite;
    }
}

// ---- every SVG the game loads ----

TEST(ArtTest, FeatureCheckFlagsWhatTheRasteriserCannotDraw) {
    struct Case {
        const char* svg;
        const char* flagged;  // empty: drawable
    };
    // The expected text is the full return value, and the check stops at its first finding. The
    // row with x1="0" x2="100%" shows that one good coordinate does not excuse another.
    const Case cases[] = {
        {"<svg><path d='M0 0h1'/></svg>", ""},
        {"<svg><clipPath id='a'/></svg>", "<clipPath>"},
        {"<svg><defs><mask id='m'/></defs></svg>", "<mask>"},
        {"<svg><use href='#a'/></svg>", "<use>"},
        {"<svg><text>Next</text></svg>", "<text>"},
        {"<svg><style>path{}</style></svg>", "<style>"},
        {"<svg><g filter=\"url(#f)\"/></svg>", "filter="},
        {"<svg><g clip-path=\"url(#c)\"/></svg>", "clip-path="},
        {"<svg><linearGradient id=\"g\" x2=\"1\"/></svg>", "unitless gradient x2=\"1\""},
        {"<svg><radialGradient id=\"g\" cx=\"0.5\" r=\"50%\"/></svg>",
         "unitless gradient cx=\"0.5\""},
        {"<svg><linearGradient id=\"g\" x1=\"0\" x2=\"100%\"/></svg>",
         "unitless gradient x1=\"0\""},
        {"<svg><linearGradient id=\"g\" x1=\"0%\" x2=\"100%\"/></svg>", ""},
        {"<svg><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x2=\"80\"/></svg>", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(unsupportedFeature(c.svg), c.flagged) << c.svg;
}

TEST(ArtTest, EverySvgUsesOnlyWhatTheRasteriserDraws) {
    const auto files = allGameSvgs();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) EXPECT_EQ(unsupportedFeature(readText(file)), "") << file;
}

TEST(ArtTest, EverySvgRasterisesToVisiblePixels) {
    const auto files = allGameSvgs();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const Raster raster = rasterise(file);
        // Width 0 is how rasterise() reports failure, and the SDL error text can then tell why. A
        // picture that loads but is blank goes on to the next check.
        ASSERT_GT(raster.width, 0) << file << ": " << IMG_GetError();
        EXPECT_GT(raster.visible, 0) << file << " draws nothing";
    }
}

// Every fixture states its world size; at 100 px per unit its pixel size and view box follow,
// so the art keeps the proportions of the object it stands for.
TEST(ArtTest, CommonSpritesAreSizedToTheirWorldSize) {
    // The pattern fixes the form of the opening tag: viewBox, width and height in this order, one
    // space apart, in whole numbers without units. Art written otherwise fails here even if it
    // draws well.
    static const std::regex size(
        "<svg [^>]*viewBox=\"0 0 ([0-9]+) ([0-9]+)\" width=\"([0-9]+)\" height=\"([0-9]+)\"");
    static const std::regex world("World size ([0-9.]+) x ([0-9.]+) units");
    for (const auto& file : svgsUnder(kCommonSprites)) {
        const std::string svg = readText(file);
        std::smatch box, stated;
        ASSERT_TRUE(std::regex_search(svg, box, size)) << file << ": no viewBox, width, height";
        ASSERT_TRUE(std::regex_search(svg, stated, world)) << file << ": no world size comment";
        // Equal view box and pixel size means one drawing unit is one pixel, so the 100 px per
        // unit rule can be tested on the view box alone.
        EXPECT_EQ(box[1], box[3]) << file;
        EXPECT_EQ(box[2], box[4]) << file;
        // The tolerance allows for rounding to whole pixels: a stated 1.234 units asks for 123.4,
        // which 123 meets and 124 misses by 0.6.
        EXPECT_NEAR(std::stod(box[1]), std::stod(stated[1]) * 100, 0.5) << file;
        EXPECT_NEAR(std::stod(box[2]), std::stod(stated[2]) * 100, 0.5) << file;
    }
}

TEST(ArtTest, BackgroundsCoverTheirWholeRectangle) {
    for (const char* name : {"wall", "floor"}) {
        const Raster raster = rasterise(kCommonSprites / (std::string(name) + ".svg"));
        // One pixel with alpha below 255 is enough to fail. The long operand makes the product a
        // long, the type of the count.
        EXPECT_EQ(raster.opaque, long{raster.width} * raster.height) << name;
    }
    // The wall is the backdrop of the whole 9 x 6 view.
    const Raster wall = rasterise(kCommonSprites / "wall.svg");
    // 9 x 6 is 3 : 2, tested by cross-multiplying so that no division rounds: 900 x 600 gives 1800
    // on both sides.
    EXPECT_EQ(wall.width * 2, wall.height * 3);
}

// ---- the extraction tool ----

class ExtractEmojiTest : public testing::Test {
protected:
    void SetUp() override {
        // A small set with one case of each kind: an icon on the default size, one with its own
        // height, an alias of an alias, a double flip, and two aliases that lead to each other.
        writeText(icons_, R"({
            "prefix": "t", "width": 32, "height": 32,
            "icons": {
                "dot": {"body": "<circle cx='8' cy='8' r='4'/>"},
                "tall": {"body": "<rect width='4' height='40'/>", "height": 48}
            },
            "aliases": {
                "dot-flipped": {"parent": "dot", "hFlip": true},
                "dot-flipped-turned": {"parent": "dot-flipped", "rotate": 1},
                "dot-upside-down": {"parent": "dot", "hFlip": true, "vFlip": true},
                "loop-a": {"parent": "loop-b"},
                "loop-b": {"parent": "loop-a"}
            }})");
    }

    // `entries` is the raw inside of the "icons" object, so tests can pass malformed values. The
    // manifest is rewritten on each call but out_ is left alone, so a second call in one test
    // meets the files of the first.
    ToolRun extract(const std::string& entries) {
        writeText(manifest_, "{\"icons\": {" + entries + "}}");
        return runTool(manifest_, icons_, out_);
    }

    // Declared first because the paths below are built from it, and members are initialised in
    // this order.
    test::ScratchDir dir_;
    fs::path manifest_ = dir_ / "emoji.json";
    fs::path icons_ = dir_ / "icons.json";
    // Just a path: the folder is not created here, so its existence later shows that the tool
    // wrote something.
    fs::path out_ = dir_ / "emoji";
};

TEST_F(ExtractEmojiTest, WritesOneStandaloneSvgPerEntryWithAliasesApplied) {
    struct Case {
        const char* icon;
        std::vector<std::string> expected;  // pieces the file must contain
    };
    // Transforms apply from right to left. The flip maps x to 32 - x, taking the circle's centre
    // from (8, 8) to (24, 8); the turn about (16, 16) then takes it to (24, 24). An alias's own
    // change thus stands left of its parent's. Two flips together equal a half turn, hence the
    // single rotate(180).
    const Case cases[] = {
        {"dot",
         {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\" width=\"32\" "
          "height=\"32\"><circle cx='8' cy='8' r='4'/></svg>"}},
        {"tall", {"viewBox=\"0 0 32 48\" width=\"32\" height=\"48\""}},
        {"dot-flipped", {"<g transform=\"translate(32 0) scale(-1 1)\"><circle"}},
        {"dot-flipped-turned",
         {"<g transform=\"rotate(90 16 16) translate(32 0) scale(-1 1)\"><circle"}},
        {"dot-upside-down", {"<g transform=\"rotate(180 16 16)\"><circle"}},
    };
    std::string entries;
    int n = 0;
    for (const auto& c : cases) {
        // The sprites are named s0, s1, ... by their place in the table, with a comma before all
        // but the first.
        entries +=
            std::string(n ? ", " : "") + "\"s" + std::to_string(n) + "\": \"" + c.icon + "\"";
        ++n;
    }
    const ToolRun run = extract(entries);
    ASSERT_EQ(run.status, 0) << run.output;
    // Counting restarts so that each case finds the file made from its own entry.
    n = 0;
    for (const auto& c : cases) {
        const fs::path file = out_ / ("s" + std::to_string(n++) + ".svg");
        const std::string svg = readText(file);
        for (const auto& piece : c.expected) {
            EXPECT_NE(svg.find(piece), std::string::npos) << c.icon << ":\n" << svg;
        }
        // Matching text does not prove a valid picture, so the file is also drawn.
        EXPECT_GT(rasterise(file).visible, 0) << c.icon;
    }
}

TEST_F(ExtractEmojiTest, BadEntriesFailNamingTheManifestTheEntryAndTheIcon) {
    struct Case {
        const char* entries;
        std::vector<std::string> message;
    };
    // The second row puts two bad entries after a good one and expects both in the output, so the
    // tool has to go on checking past the first error.
    const Case cases[] = {
        {R"("plate": "no-such-icon")",
         {"emoji.json: entry \"plate\": icon \"no-such-icon\" is not in", "icons.json"}},
        {R"("ok": "dot", "cup": "missing-a", "bowl": "missing-b")",
         {"entry \"cup\": icon \"missing-a\"", "entry \"bowl\": icon \"missing-b\""}},
        {R"("../escape": "dot")", {"entry \"../escape\": the sprite name"}},
        {R"("plate": 7)", {"entry \"plate\": the icon name is not a string"}},
        {R"("plate": "loop-a")", {"alias \"loop-a\" does not end in an icon"}},
    };
    for (const auto& c : cases) {
        // Clears what an earlier case may have written, so the last check speaks for this case
        // alone.
        fs::remove_all(out_);
        const ToolRun run = extract(c.entries);
        EXPECT_EQ(run.status, 2) << c.entries;  // bad input
        for (const auto& piece : c.message) {
            EXPECT_NE(run.output.find(piece), std::string::npos) << run.output;
        }
        // A manifest with one bad entry writes nothing, so no half-updated art reaches the game.
        EXPECT_FALSE(fs::exists(out_)) << c.entries;
    }
}

TEST_F(ExtractEmojiTest, BrokenInputFilesFailNamingTheFile) {
    writeText(dir_ / "broken.json", "{\"icons\": ");
    writeText(dir_ / "noIcons.json", "{\"emoji\": {}}");
    // 1e400 is well-formed JSON but too large for a double, so this reaches the number range error
    // and not a syntax error. The test asks just for the file name and line.
    writeText(dir_ / "huge.json", "{\"icons\": {\"dot\": 1e400}}");
    fs::create_directories(dir_ / "folder.json");
    // The row with a broken icon set needs a sound manifest, so that the icon set is the one thing
    // left to complain about.
    writeText(manifest_, R"({"icons": {"dot": "dot"}})");
    const struct {
        fs::path manifest, icons;
        std::string message;
    } cases[] = {
        {dir_ / "broken.json", icons_, "broken.json:1:11: not valid JSON"},
        {dir_ / "noIcons.json", icons_, "noIcons.json: field \"icons\" is missing"},
        {dir_ / "absent.json", icons_, "absent.json: cannot be read (no such file)"},
        {manifest_, dir_ / "broken.json", "broken.json:1:11: not valid JSON"},
        {dir_ / "huge.json", icons_, "huge.json:1:"},
        {dir_ / "folder.json", icons_, "folder.json: cannot be read (it is a directory)"},
    };
    for (const auto& c : cases) {
        // Calls runTool() directly, as extract() would overwrite the manifest and always pass the
        // fixture's icon set.
        const ToolRun run = runTool(c.manifest, c.icons, out_);
        EXPECT_EQ(run.status, 2) << c.message;  // bad input
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(ExtractEmojiTest, DropsFilesOfEntriesNoLongerInTheManifest) {
    ASSERT_EQ(extract(R"("old": "dot", "kept": "dot")").status, 0);
    // A file that is no sprite must survive the second run: the clean-up may take old.svg but not
    // whatever else lies in the folder.
    writeText(out_ / "notes.txt", "not art");
    const ToolRun run = extract(R"("kept": "dot")");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(out_ / "old.svg"));
    EXPECT_TRUE(fs::exists(out_ / "kept.svg"));
    EXPECT_TRUE(fs::exists(out_ / "notes.txt"));
}

}  // namespace
