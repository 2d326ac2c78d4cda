/*
 * Turns a mode name and an optional JSON file into the settings both ad networks run on. load()
 * checks the mode, starts from its preset and has the readers lay the file's values over it:
 * rewarded seconds, placements, then the mode entries. The readers share one convention: an empty
 * string means success, other text is the finished error message, and an absent key leaves the
 * earlier value in place. load() returns the first error reported instead of a partly filled
 * config.
 */
#include "ads/sdk/AdConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/DataFile.h"

namespace game::sdk {

namespace {

using nlohmann::json;

constexpr double kLongestSeconds = 600.0;

// `field` is what messages put before the key: "<file>: " or "<file>: modes.fill.primary.".
std::string readSeconds(const json& j, const std::string& field, const char* key, double& out) {
    if (!j.contains(key)) return {};
    const json& v = j[key];
    // The type is tested first because get<double>() throws on a value that is not a number. Both
    // ends are allowed: 0 and 600 pass, 600.5 is refused and out keeps its old value.
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > kLongestSeconds)
        return field + key + ": expected seconds from 0 to 600";
    out = v.get<double>();
    return {};
}

std::string readFlag(const json& j, const std::string& field, const char* key, bool& out) {
    if (!j.contains(key)) return {};
    if (!j[key].is_boolean()) return field + key + ": expected true or false";
    out = j[key].get<bool>();
    return {};
}

std::string readNetwork(const json& j, const std::string& where, NetworkSettings& out) {
    if (!j.is_object()) return where + ": expected an object";
    // A misspelt key is an error here; without this loop it would count as absent and the preset
    // would silently stay.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "answers" && k != "initFails" && k != "initSeconds" && k != "loadSeconds" &&
            k != "fills")
            return where + "." + k + ": unknown field";
    }
    const std::string field = where + ".";
    // The braced list runs all five readers, left to right, before the loop looks at a result. A
    // good value after a bad one is therefore still written to out, and the error returned is the
    // first in this order, not in the file's.
    for (auto e : {readFlag(j, field, "answers", out.answers),
                   readFlag(j, field, "initFails", out.initFails),
                   readSeconds(j, field, "initSeconds", out.initSeconds),
                   readSeconds(j, field, "loadSeconds", out.loadSeconds),
                   readFlag(j, field, "fills", out.fills)})
        if (!e.empty()) return e;
    return {};
}

}  // namespace

const std::vector<std::string>& AdConfig::modes() {
    static const std::vector<std::string> kModes{"fill", "fail", "slow", "primary-fail", "off"};
    return kModes;
}

AdConfig AdConfig::preset(const std::string& mode) {
    AdConfig c;
    c.mode = mode;
    // "fill" has no branch because the member defaults describe it. An unknown name would get the
    // same values, so load() and readConfig() check with isMode() before calling.
    if (mode == "fail") {
        c.primary.fills = false;
        c.secondary.initFails = true;
    } else if (mode == "slow") {
        // Just the load time changes: starting still takes 0.5 s for the primary and 0.8 s for the
        // secondary.
        c.primary.loadSeconds = c.secondary.loadSeconds = 10.0;
    } else if (mode == "primary-fail") {
        c.primary.fills = false;
    } else if (mode == "off") {
        c.primary.answers = c.secondary.answers = false;
    }
    return c;
}

namespace {

bool isMode(const std::string& name) {
    const auto& all = AdConfig::modes();
    return std::find(all.begin(), all.end(), name) != all.end();
}

// One mode's entry: "primary" and "secondary" over the preset's values.
std::string readMode(const json& values, const std::string& where, AdConfig& c) {
    if (!values.is_object()) return where + ": expected an object";
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key() != "primary" && it.key() != "secondary")
            return where + "." + it.key() + ": unknown field";
    if (values.contains("primary"))
        if (auto e = readNetwork(values["primary"], where + ".primary", c.primary); !e.empty())
            return e;
    if (values.contains("secondary"))
        if (auto e = readNetwork(values["secondary"], where + ".secondary", c.secondary);
            !e.empty())
            return e;
    return {};
}

std::string readPlacements(const json& doc, const std::string& name, AdConfig& c) {
    if (!doc.contains("secondaryPlacements")) return {};
    const json& p = doc["secondaryPlacements"];
    if (!p.is_object()) return name + ": secondaryPlacements: expected an object";
    // The file's list replaces the two built-in placements rather than adding to them, so an empty
    // object leaves none.
    c.secondaryPlacements.clear();
    for (auto it = p.begin(); it != p.end(); ++it) {
        if (!it->is_string() || (*it != "interstitial" && *it != "rewarded"))
            return name + ": secondaryPlacements." + it.key() +
                   ": expected \"interstitial\" or \"rewarded\"";
        c.secondaryPlacements[it.key()] = it->get<std::string>();
    }
    return {};
}

// Everything in the file over the preset of `mode`. Every mode's entry is read, over its own
// preset, so junk under a mode that is not running now is found at start all the same.
std::string readConfig(const json& doc, const std::string& name, const std::string& mode,
                       AdConfig& c) {
    if (!doc.is_object()) return name + ": not a JSON object";
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "rewardedSeconds" && it.key() != "secondaryPlacements" &&
            it.key() != "modes")
            return name + ": " + it.key() + ": unknown field";
    if (auto e = readSeconds(doc, name + ": ", "rewardedSeconds", c.rewardedSeconds); !e.empty())
        return e;
    if (auto e = readPlacements(doc, name, c); !e.empty()) return e;
    if (!doc.contains("modes")) return {};
    const json& modes = doc["modes"];
    if (!modes.is_object()) return name + ": modes: expected an object with an entry per mode";
    for (auto it = modes.begin(); it != modes.end(); ++it) {
        if (!isMode(it.key())) return name + ": modes." + it.key() + ": not a mode of --ads";
        AdConfig checked = AdConfig::preset(it.key());
        // c already holds the running mode's preset, so that mode's entry is written there;
        // another mode's entry goes into checked, which is thrown away after validation.
        AdConfig& into = it.key() == mode ? c : checked;
        if (auto e = readMode(*it, name + ": modes." + it.key(), into); !e.empty()) return e;
    }
    return {};
}

}  // namespace

engine::LoadResult<AdConfig> AdConfig::load(const std::filesystem::path& file,
                                            const std::string& mode) {
    if (!isMode(mode))
        return engine::LoadError{"--ads: \"" + mode +
                                 "\" is not one of fill, fail, slow, primary-fail, off"};
    AdConfig c = preset(mode);
    // symlink_status looks at the entry itself, so a link whose target is gone counts as present
    // and goes on to readJsonFile(). Passing ec keeps a failed lookup from throwing.
    std::error_code ec;
    // A data folder without ad settings: the presets. Anything else in its place is read, and
    // refused, as every data file is.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return c;
    engine::LoadResult<json> doc = engine::readJsonFile(file);
    if (!doc) return engine::LoadError{doc.error()};
    if (auto e = readConfig(*doc, file.string(), mode, c); !e.empty())
        return engine::LoadError{std::move(e)};
    return c;
}

}  // namespace game::sdk
