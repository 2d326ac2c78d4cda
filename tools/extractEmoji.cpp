// Build-time tool: writes one standalone SVG per entry of data/emoji.json, taken from the icon
// set's icons.json, so the game loads emoji art like any other sprite file.
//
// Usage: extract-emoji <emoji.json> <icons.json> <output folder>
// Exit status 0 on success; otherwise a message on stderr naming the file and the entry, and 2
// for a manifest or icon set that is bad input, 1 for anything else (an output it cannot write).

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DataFile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// An alias chain longer than this is a loop in the icon set, not a real chain.
constexpr int kMaxAliasDepth = 16;
// The icon set format's default view box size when neither the icon nor the set gives one.
constexpr double kDefaultIconSize = 16.0;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A manifest or icon set that cannot be read or says something wrong.
struct BadInput : Failure {
    using Failure::Failure;
};

// One icon after its aliases are resolved: the view box and the flips and quarter turns that the
// aliases pile on top of the parent's drawing.
struct Icon {
    std::string body;
    double left = 0;
    double top = 0;
    double width = kDefaultIconSize;
    double height = kDefaultIconSize;
    bool hFlip = false;
    bool vFlip = false;
    int rotate = 0;  // quarter turns clockwise
};

// Read as the game reads its own data files, so the messages have the same form.
json readJson(const fs::path& path) {
    engine::LoadResult<json> read = engine::readJsonFile(path);
    if (!read) throw BadInput(read.error());
    return std::move(*read);
}

// Reads one optional number field of an icon, alias or the set itself.
std::optional<double> numberField(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (!it->is_number()) throw BadInput(where + ": field \"" + key + "\" is not a number");
    return it->get<double>();
}

bool boolField(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_boolean()) throw BadInput(where + ": field \"" + key + "\" is not true or false");
    return it->get<bool>();
}

// Applies the view box fields that an icon or alias sets, leaving the others as they were.
void applyBox(Icon& icon, const json& data, const std::string& where) {
    if (auto v = numberField(data, "left", where)) icon.left = *v;
    if (auto v = numberField(data, "top", where)) icon.top = *v;
    if (auto v = numberField(data, "width", where)) icon.width = *v;
    if (auto v = numberField(data, "height", where)) icon.height = *v;
}

void applyTransform(Icon& icon, const json& data, const std::string& where) {
    icon.hFlip ^= boolField(data, "hFlip", where);
    icon.vFlip ^= boolField(data, "vFlip", where);
    if (auto v = numberField(data, "rotate", where)) icon.rotate += static_cast<int>(*v);
}

// Finds an icon by name, following aliases down to a drawn icon. Returns nothing when the name is
// neither an icon nor an alias of the set.
std::optional<Icon> resolveIcon(const json& set, const std::string& name, const std::string& file) {
    const json& icons = set.at("icons");
    const json empty = json::object();
    const json& aliases = set.contains("aliases") ? set.at("aliases") : empty;

    // Aliases seen on the way down, nearest to the requested name first.
    std::vector<const json*> chain;
    std::string current = name;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxAliasDepth) {
            throw BadInput(file + ": alias \"" + name + "\" does not end in an icon");
        }
        if (icons.contains(current)) break;
        auto alias = aliases.find(current);
        if (alias == aliases.end()) return std::nullopt;
        if (!alias->is_object() || !alias->contains("parent") || !(*alias)["parent"].is_string()) {
            throw BadInput(file + ": alias \"" + current + "\" has no parent name");
        }
        chain.push_back(&*alias);
        current = (*alias)["parent"].get<std::string>();
    }

    const json& data = icons.at(current);
    const std::string where = file + ": icon \"" + current + "\"";
    if (!data.is_object() || !data.contains("body") || !data["body"].is_string()) {
        throw BadInput(where + " has no body");
    }
    Icon icon;
    applyBox(icon, set, file);
    applyBox(icon, data, where);
    applyTransform(icon, data, where);
    icon.body = data["body"].get<std::string>();
    // The alias closest to the drawn icon applies first; each one flips or turns the result of the
    // ones below it, and any view box it states replaces the inherited one.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::string aliasWhere = file + ": alias of \"" + name + "\"";
        applyBox(icon, **it, aliasWhere);
        applyTransform(icon, **it, aliasWhere);
    }
    return icon;
}

std::string number(double value) {
    if (value == 0) value = 0;  // prints -0 as 0
    std::ostringstream out;
    out << value;
    return out.str();
}

// Turns the flips and quarter turns into one transform around the drawing, as the icon set format
// defines it: a flip of both axes is a half turn, and a quarter turn swaps the view box sides.
std::string renderSvg(Icon icon) {
    std::vector<std::string> transforms;
    int rotation = icon.rotate;
    if (icon.hFlip && icon.vFlip) {
        rotation += 2;
    } else if (icon.hFlip) {
        transforms.push_back("translate(" + number(icon.width + icon.left) + " " +
                             number(-icon.top) + ")");
        transforms.push_back("scale(-1 1)");
        icon.left = icon.top = 0;
    } else if (icon.vFlip) {
        transforms.push_back("translate(" + number(-icon.left) + " " +
                             number(icon.height + icon.top) + ")");
        transforms.push_back("scale(1 -1)");
        icon.left = icon.top = 0;
    }
    rotation = ((rotation % 4) + 4) % 4;
    if (rotation == 1) {
        const double c = icon.height / 2 + icon.top;
        transforms.insert(transforms.begin(), "rotate(90 " + number(c) + " " + number(c) + ")");
    } else if (rotation == 2) {
        transforms.insert(transforms.begin(), "rotate(180 " + number(icon.width / 2 + icon.left) +
                                                  " " + number(icon.height / 2 + icon.top) + ")");
    } else if (rotation == 3) {
        const double c = icon.width / 2 + icon.left;
        transforms.insert(transforms.begin(), "rotate(-90 " + number(c) + " " + number(c) + ")");
    }
    if (rotation % 2 == 1) {
        std::swap(icon.left, icon.top);
        std::swap(icon.width, icon.height);
    }

    std::string body = icon.body;
    if (!transforms.empty()) {
        std::string joined;
        for (const auto& t : transforms) joined += (joined.empty() ? "" : " ") + t;
        body = "<g transform=\"" + joined + "\">" + body + "</g>";
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + number(icon.left) + " " +
           number(icon.top) + " " + number(icon.width) + " " + number(icon.height) + "\" width=\"" +
           number(icon.width) + "\" height=\"" + number(icon.height) + "\">" + body + "</svg>\n";
}

// Sprite names become file names and scene data keys, so they stay plain identifiers.
bool isSpriteName(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Writes through a temporary file so an interrupted build never leaves half an SVG behind.
void writeFile(const fs::path& path, const std::string& text) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw Failure(temp.string() + ": cannot be written");
    }
    fs::rename(temp, path);
}

void extract(const fs::path& manifestPath, const fs::path& iconsPath, const fs::path& outDir) {
    const std::string manifestName = manifestPath.string();
    const std::string iconsName = iconsPath.string();
    const json manifest = readJson(manifestPath);
    if (!manifest.is_object() || !manifest.contains("icons") || !manifest["icons"].is_object()) {
        throw BadInput(manifestName + ": field \"icons\" is missing or not an object");
    }
    const json set = readJson(iconsPath);
    if (!set.is_object() || !set.contains("icons") || !set["icons"].is_object()) {
        throw BadInput(iconsName + ": field \"icons\" is missing or not an object");
    }

    // Check every entry before writing anything, and report all bad entries at once.
    std::vector<std::pair<std::string, std::string>> svgs;
    std::string problems;
    for (const auto& [sprite, iconName] : manifest["icons"].items()) {
        const std::string entry = manifestName + ": entry \"" + sprite + "\"";
        if (!isSpriteName(sprite)) {
            problems += entry + ": the sprite name must be letters, digits and '_'\n";
            continue;
        }
        if (!iconName.is_string()) {
            problems += entry + ": the icon name is not a string\n";
            continue;
        }
        const std::string icon = iconName.get<std::string>();
        auto resolved = resolveIcon(set, icon, iconsName);
        if (!resolved) {
            problems += entry + ": icon \"" + icon + "\" is not in " + iconsName + "\n";
            continue;
        }
        svgs.emplace_back(sprite, renderSvg(*resolved));
    }
    if (!problems.empty()) throw BadInput(problems.substr(0, problems.size() - 1));

    fs::create_directories(outDir);
    std::set<std::string> written;
    for (const auto& [sprite, svg] : svgs) {
        writeFile(outDir / (sprite + ".svg"), svg);
        written.insert(sprite + ".svg");
    }
    // An entry dropped from the manifest must not live on as a stale file in the build tree.
    for (const auto& file : fs::directory_iterator(outDir)) {
        const fs::path& path = file.path();
        if (path.extension() == ".svg" && !written.contains(path.filename().string())) {
            fs::remove(path);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: extract-emoji <emoji.json> <icons.json> <output folder>\n";
        return 1;
    }
    try {
        extract(argv[1], argv[2], argv[3]);
    } catch (const BadInput& e) {
        std::cerr << "extract-emoji: " << e.what() << "\n";
        return 2;
    } catch (const Failure& e) {
        std::cerr << "extract-emoji: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "extract-emoji: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
