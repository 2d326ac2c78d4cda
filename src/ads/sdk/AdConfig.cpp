#include "ads/sdk/AdConfig.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace game::sdk {

namespace {

using nlohmann::json;

constexpr double kLongestSeconds = 600.0;

std::string readSeconds(const json& j, const std::string& where, const char* key, double& out) {
    if (!j.contains(key)) return {};
    const json& v = j[key];
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > kLongestSeconds)
        return where + "." + key + ": expected seconds from 0 to 600";
    out = v.get<double>();
    return {};
}

std::string readFlag(const json& j, const std::string& where, const char* key, bool& out) {
    if (!j.contains(key)) return {};
    if (!j[key].is_boolean()) return where + "." + key + ": expected true or false";
    out = j[key].get<bool>();
    return {};
}

std::string readNetwork(const json& j, const std::string& where, NetworkSettings& out) {
    if (!j.is_object()) return where + ": expected an object";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "answers" && k != "initFails" && k != "initSeconds" && k != "loadSeconds" &&
            k != "fills")
            return where + "." + k + ": unknown field";
    }
    for (auto e : {readFlag(j, where, "answers", out.answers),
                   readFlag(j, where, "initFails", out.initFails),
                   readSeconds(j, where, "initSeconds", out.initSeconds),
                   readSeconds(j, where, "loadSeconds", out.loadSeconds),
                   readFlag(j, where, "fills", out.fills)})
        if (!e.empty()) return e;
    return {};
}

}  // namespace

const std::vector<std::string>& AdConfig::modes() {
    static const std::vector<std::string> kModes{"fill", "fail", "slow", "primary-fail", "off"};
    return kModes;
}

std::string AdConfig::load(const std::filesystem::path& file, const std::string& mode,
                           AdConfig& out) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) return name + ": cannot open the ad settings";
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return name + ": not a JSON object";
    bool known = false;
    for (const std::string& m : modes()) known = known || m == mode;
    if (!known) return "--ads: \"" + mode + "\" is not one of fill, fail, slow, primary-fail, off";
    AdConfig c;
    c.mode = mode;
    if (auto e = readSeconds(doc, name + ": ", "rewardedSeconds", c.rewardedSeconds); !e.empty())
        return e;
    if (doc.contains("secondaryPlacements")) {
        const json& p = doc["secondaryPlacements"];
        if (!p.is_object()) return name + ": secondaryPlacements: expected an object";
        c.secondaryPlacements.clear();
        for (auto it = p.begin(); it != p.end(); ++it) {
            if (!it->is_string() || (*it != "interstitial" && *it != "rewarded"))
                return name + ": secondaryPlacements." + it.key() +
                       ": expected \"interstitial\" or \"rewarded\"";
            c.secondaryPlacements[it.key()] = it->get<std::string>();
        }
    }
    if (!doc.contains("modes") || !doc["modes"].is_object())
        return name + ": modes: expected an object with one entry per mode";
    for (const std::string& m : modes())
        if (!doc["modes"].contains(m)) return name + ": modes." + m + ": missing";
    const json& values = doc["modes"][mode];
    const std::string where = name + ": modes." + mode;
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
    out = std::move(c);
    return {};
}

}  // namespace game::sdk
