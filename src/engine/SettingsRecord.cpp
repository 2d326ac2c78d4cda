#include "engine/SettingsRecord.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>
#include <system_error>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/DataFile.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxNamedKeys = 5;  // keeps a load report to one readable line

// Keys are written escaped so that quotes or line breaks in a key cannot break a log line.
std::string quoted(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Why a JSON value is not a stored int, or an empty string when it is one.
std::string invalidReason(const json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                   ? std::string()
                   : "is out of int range";
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? std::string() : "is out of int range";
    }
    if (value.is_number_float()) return "is not a whole number";
    return std::string("is a ") + value.type_name() + ", not an integer";
}

std::string withArticle(const std::string& noun) {
    const bool vowel = std::string_view("aeiou").find(noun.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + noun;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// Reads every complete `"key": integer` pair from text that is not JSON (typically a file cut off
// mid-write). A number is complete only when something that can follow it in JSON comes after:
// a number at the very end may have lost digits. Later duplicates win, as in the JSON parser.
std::map<std::string, int> scanPairs(std::string_view text) {
    std::map<std::string, int> found;
    std::size_t at = 0;
    while ((at = text.find('"', at)) != std::string_view::npos) {
        std::size_t close = at + 1;
        while (close < text.size() && text[close] != '"') close += text[close] == '\\' ? 2 : 1;
        if (close >= text.size()) break;  // the text ends inside a string
        // The JSON parser does the unescaping, so keys read here match keys read from JSON.
        const json key = json::parse(text.substr(at, close + 1 - at), nullptr, false);
        at = close + 1;
        if (!key.is_string()) continue;
        std::size_t cursor = skipSpace(text, at);
        if (cursor >= text.size() || text[cursor] != ':') continue;
        cursor = skipSpace(text, cursor + 1);
        int value = 0;
        const auto [end, error] =
            std::from_chars(text.data() + cursor, text.data() + text.size(), value);
        const auto after = static_cast<std::size_t>(end - text.data());
        if (error != std::errc() || after >= text.size()) continue;
        if (!isSpace(text[after]) && text[after] != ',' && text[after] != '}') continue;
        found[key.get<std::string>()] = value;
        at = after;
    }
    return found;
}

// The stored ints of a JSON object, or every key whose value is not one, named in one line.
LoadResult<std::map<std::string, int>> intsOf(const json& object, const std::string& what) {
    std::map<std::string, int> values;
    std::vector<std::string> problems;
    for (const auto& [key, value] : object.items()) {
        if (const std::string reason = invalidReason(value); reason.empty()) {
            values[key] = static_cast<int>(value.get<std::int64_t>());
        } else {
            problems.push_back("key " + quoted(key) + " " + reason);
        }
    }
    if (problems.empty()) return values;
    std::string summary = what + " has values that are not ints: ";
    for (std::size_t i = 0; i < problems.size() && i < kMaxNamedKeys; ++i) {
        summary += (i == 0 ? "" : ", ") + problems[i];
    }
    if (problems.size() > kMaxNamedKeys) {
        summary += " and " + std::to_string(problems.size() - kMaxNamedKeys) + " more";
    }
    return LoadError{std::move(summary)};
}

// A record as recordText writes it: the object holds "values" as an object.
bool isRecord(const json& object) {
    const auto values = object.find("values");
    return values != object.end() && values->is_object();
}

LoadResult<SettingsRecord> recordFrom(const json& object, const std::string& source) {
    SettingsRecord record;
    LoadResult<std::map<std::string, int>> values = intsOf(object["values"], source);
    if (!values) return LoadError{values.error()};
    record.values = std::move(*values);
    if (const auto changed = object.find("changed"); changed != object.end()) {
        if (!changed->is_object()) return LoadError{source + ": changed: not an object"};
        for (const auto& [key, at] : changed->items()) {
            if (!at.is_number_integer())
                return LoadError{source + ": changed: key " + quoted(key) + " is not a moment"};
            record.changed[key] = at.get<SettingsStamp>();
        }
    }
    if (const auto resets = object.find("resets"); resets != object.end()) {
        if (!resets->is_array()) return LoadError{source + ": resets: not an array"};
        for (const json& r : *resets) {
            if (!r.is_object() || !r.value("prefix", json()).is_string() ||
                !r.value("progress", json()).is_boolean() ||
                !r.value("forever", json()).is_boolean() ||
                !r.value("at", json()).is_number_integer())
                return LoadError{source +
                                 ": resets: an entry is not {prefix, progress, forever, at}"};
            record.resets.push_back({{r["prefix"].get<std::string>(), r["progress"].get<bool>(),
                                      r["forever"].get<bool>()},
                                     r["at"].get<SettingsStamp>()});
        }
    }
    for (const auto& entry : record.values) record.changed.try_emplace(entry.first, 0);
    return record;
}

// A key's state in one copy: its value, or none when the copy removed it.
struct Side {
    const int* value = nullptr;
    SettingsStamp at = 0;
    bool known = false;
};

Side sideOf(const SettingsRecord& r, const std::string& key) {
    Side side;
    if (const auto c = r.changed.find(key); c != r.changed.end()) {
        side.known = true;
        side.at = c->second;
    }
    if (const auto v = r.values.find(key); v != r.values.end()) {
        side.known = true;
        side.value = &v->second;
    }
    return side;
}

// Whether x is the later change of a key; a tie (two copies changing it in the same millisecond)
// goes the same way whichever copy is asked first.
bool later(const Side& x, const Side& y) {
    if (!y.known) return true;
    if (!x.known) return false;
    if (x.at != y.at) return x.at > y.at;
    if ((x.value == nullptr) != (y.value == nullptr)) return x.value != nullptr;
    return x.value == nullptr || *x.value >= *y.value;
}

}  // namespace

bool SettingsScope::covers(std::string_view key, const SettingsRules& rules) const {
    return key.starts_with(prefix) && (!progressOnly || rules.isProgress(key));
}

SettingsStamp SettingsRecord::newest() const {
    SettingsStamp newest = 0;
    for (const auto& entry : changed) newest = std::max(newest, entry.second);
    for (const SettingsReset& r : resets) newest = std::max(newest, r.at);
    return newest;
}

void applyResets(SettingsRecord& record, const SettingsRules& rules) {
    auto gone = [&](const std::string& key) {
        const SettingsStamp at = record.changed.contains(key) ? record.changed.at(key) : 0;
        return std::any_of(record.resets.begin(), record.resets.end(), [&](const SettingsReset& r) {
            return r.scope.covers(key, rules) && (r.scope.forever || at < r.at);
        });
    };
    std::erase_if(record.values, [&](const auto& entry) { return gone(entry.first); });
    std::erase_if(record.changed, [&](const auto& entry) { return gone(entry.first); });
}

void addReset(SettingsRecord& record, SettingsReset reset, const SettingsRules& rules) {
    auto same = std::find_if(record.resets.begin(), record.resets.end(),
                             [&](const SettingsReset& r) { return r.scope == reset.scope; });
    if (same == record.resets.end()) {
        // Kept in one order, so that two copies holding the same resets are equal.
        const auto before = [](const SettingsReset& x, const SettingsReset& y) {
            return std::tie(x.scope.prefix, x.scope.progressOnly, x.scope.forever) <
                   std::tie(y.scope.prefix, y.scope.progressOnly, y.scope.forever);
        };
        record.resets.insert(
            std::upper_bound(record.resets.begin(), record.resets.end(), reset, before),
            std::move(reset));
    } else {
        same->at = std::max(same->at, reset.at);
    }
    applyResets(record, rules);
}

SettingsRecord mergeSettings(const SettingsRecord& a, const SettingsRecord& b,
                             const SettingsRules& rules) {
    SettingsRecord merged;
    for (const SettingsRecord* r : {&a, &b})
        for (const SettingsReset& reset : r->resets) addReset(merged, reset, rules);
    std::set<std::string> keys;
    for (const SettingsRecord* r : {&a, &b}) {
        for (const auto& entry : r->changed) keys.insert(entry.first);
        for (const auto& entry : r->values) keys.insert(entry.first);
    }
    for (const std::string& key : keys) {
        const Side x = sideOf(a, key);
        const Side y = sideOf(b, key);
        const Side* newer = later(x, y) ? &x : &y;
        const Side* older = newer == &x ? &y : &x;
        const Side* kept = newer;
        // Progress adds up: a value in either copy stands, unless the newer copy removed the
        // key after the older one last wrote it.
        if (rules.isProgress(key) && older->known && older->value != nullptr) {
            if (newer->value == nullptr) {
                if (older->at >= newer->at) kept = older;
            } else if (*older->value > *newer->value) {
                kept = older;
            }
        }
        merged.changed[key] = std::max(x.at, y.at);
        if (kept->value != nullptr) merged.values[key] = *kept->value;
    }
    applyResets(merged, rules);
    return merged;
}

std::string recordText(const SettingsRecord& record) {
    json resets = json::array();
    for (const SettingsReset& r : record.resets)
        resets.push_back({{"prefix", r.scope.prefix},
                          {"progress", r.scope.progressOnly},
                          {"forever", r.scope.forever},
                          {"at", r.at}});
    const json object = {
        {"values", record.values}, {"changed", record.changed}, {"resets", resets}};
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string valuesText(const SettingsRecord& record) {
    json object = json::object();
    for (const auto& [key, value] : record.values) object[key] = value;
    return object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

LoadResult<SettingsRecord> parseRecord(std::string_view text, const std::string& source) {
    if (text.empty()) return LoadError{source + " is empty"};
    LoadResult<json> parsed = parseJson(text, source);
    if (!parsed) return LoadError{parsed.error()};
    if (!parsed->is_object()) {
        return LoadError{source + " is not a JSON object (it is " +
                         withArticle(parsed->type_name()) + ")"};
    }
    if (isRecord(*parsed)) return recordFrom(*parsed, source);
    LoadResult<std::map<std::string, int>> values = intsOf(*parsed, source);
    if (!values) return LoadError{values.error()};
    SettingsRecord record;
    record.values = std::move(*values);
    for (const auto& entry : record.values) record.changed[entry.first] = 0;
    return record;
}

std::map<std::string, int> salvageValues(std::string_view text) {
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return scanPairs(text);
    std::map<std::string, int> values;
    if (!parsed.is_object()) return values;
    const json& object = isRecord(parsed) ? parsed["values"] : parsed;
    for (const auto& [key, value] : object.items())
        if (invalidReason(value).empty()) values[key] = static_cast<int>(value.get<std::int64_t>());
    return values;
}

}  // namespace engine
