#include "engine/SettingsStore.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/DataFile.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr std::string_view kLogPrefix = "settings: ";
constexpr std::size_t kMaxNamedKeys = 5;  // keeps the load report to one readable line

// Keys are written escaped so that quotes or line breaks in a key cannot break the log line.
std::string quoted(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The writer's own rule, so a refused key is exactly one that could not be saved.
bool writableAsJson(const std::string& key) {
    try {
        (void)json(key).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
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

// What can be kept from damaged settings: the int values of a JSON object, or the pairs that
// can be read from text that is not JSON.
std::map<std::string, int> salvage(std::string_view text) {
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return scanPairs(text);
    std::map<std::string, int> values;
    if (!parsed.is_object()) return values;
    for (const auto& [key, value] : parsed.items())
        if (invalidReason(value).empty()) values[key] = static_cast<int>(value.get<std::int64_t>());
    return values;
}

std::string utcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log, Clock clock)
    : file_(std::move(file)), log_(log), clock_(std::move(clock)) {
    const auto directory = path().parent_path();
    std::error_code error;
    if (!directory.empty()) std::filesystem::create_directories(directory, error);
    if (error) {
        log_.write(std::string(kLogPrefix) + "cannot create directory " + directory.string() +
                   ": " + error.message());
    }
    load();
}

int SettingsStore::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void SettingsStore::setInt(const std::string& key, int value) {
    if (!writableAsJson(key)) {
        log_.write(std::string(kLogPrefix) + "refused key " + quoted(key) + " for " +
                   path().string() + ": it is not valid UTF-8");
        return;
    }
    const auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // Games rewrite the same value every frame; only a change (or a pending save) hits disk.
        if (it->second == value && savedToDisk_) return;
        it->second = value;
    }
    save();
}

void SettingsStore::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0 && savedToDisk_) return;
    save();
}

void SettingsStore::deleteAll() {
    if (values_.empty() && savedToDisk_) return;
    values_.clear();
    save();
}

LoadResult<std::map<std::string, int>> SettingsStore::parse(std::string_view text,
                                                            const std::string& file) {
    if (text.empty()) return LoadError{file + " is empty"};
    LoadResult<json> parsed = parseJson(text, file);
    if (!parsed) return LoadError{parsed.error()};
    if (!parsed->is_object()) {
        const std::string type = parsed->type_name();
        const bool vowel = std::string_view("aeiou").find(type.front()) != std::string_view::npos;
        return LoadError{file + " is not a JSON object (it is " + (vowel ? "an " : "a ") + type +
                         ")"};
    }
    std::map<std::string, int> values;
    std::vector<std::string> problems;
    for (const auto& [key, value] : parsed->items()) {
        const std::string reason = invalidReason(value);
        if (reason.empty()) {
            values[key] = static_cast<int>(value.get<std::int64_t>());
        } else {
            problems.push_back("key " + quoted(key) + " " + reason);
        }
    }
    if (problems.empty()) return values;
    std::string summary = file + " has values that are not ints: ";
    for (std::size_t i = 0; i < problems.size() && i < kMaxNamedKeys; ++i) {
        summary += (i == 0 ? "" : ", ") + problems[i];
    }
    if (problems.size() > kMaxNamedKeys) {
        summary += " and " + std::to_string(problems.size() - kMaxNamedKeys) + " more";
    }
    return LoadError{std::move(summary)};
}

void SettingsStore::load() {
    file_.removeStaleTemporaries();
    AtomicFile::ReadResult read = file_.read(kMaxFileBytes);
    switch (read.status) {
        case AtomicFile::ReadStatus::missing:
            return;
        case AtomicFile::ReadStatus::failed:
            recover(path().string() + " cannot be read (" + read.error + ")", nullptr);
            return;
        case AtomicFile::ReadStatus::tooLarge:
            // Nothing the game writes comes near it: this is not a settings file.
            recover(read.error, nullptr);
            return;
        case AtomicFile::ReadStatus::ok:
            break;
    }
    LoadResult<std::map<std::string, int>> parsed = parse(read.contents, path().string());
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    values_ = salvage(read.contents);
    recover(parsed.error(), &read.contents);
}

// values_ already holds what could be read; the damaged file is kept for a person to look at, and
// a clean file replaces it at once so the next start does not report the same damage again.
// The damaged bytes get their second name before the clean file takes the first, so at no moment
// is there no settings.json: a kill in between leaves the damaged file, and the next start
// recovers the same values from it. Damage that cannot be kept is not overwritten now either;
// the next change saves over it.
void SettingsStore::recover(std::string problem, const std::string* damaged) {
    std::string outcome;
    const bool kept = keepAside(damaged, outcome);
    log_.write(std::string(kLogPrefix) + std::move(problem) + "; kept " +
               std::to_string(values_.size()) + (values_.size() == 1 ? " value; " : " values; ") +
               outcome);
    if (kept) {
        save();
    } else {
        savedToDisk_ = false;
    }
}

bool SettingsStore::keepAside(const std::string* damaged, std::string& outcome) {
    const std::string base = path().filename().string() + ".corrupt-" + utcStamp(clock_());
    auto aside = path().parent_path() / base;
    std::error_code error;
    for (int suffix = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error));
         ++suffix) {
        aside = path().parent_path() / (base + "-" + std::to_string(suffix));
    }
    std::filesystem::create_hard_link(path(), aside, error);
    if (!error) {
        outcome = "the damaged file was kept as " + aside.string();
        return true;
    }
    // A file system without hard links: keep a copy of what was read. A directory in the file's
    // place cannot be linked and had nothing to read, so it is moved.
    if (damaged != nullptr) {
        if (std::string failed = AtomicFile(aside).replace(*damaged); !failed.empty()) {
            outcome = "it could not be kept aside (" + failed + ")";
            return false;
        }
        outcome = "a copy of the damaged file was kept as " + aside.string();
        return true;
    }
    std::filesystem::rename(path(), aside, error);
    if (error) {
        outcome = "it could not be moved aside to " + aside.string() + ": " + error.message();
        return false;
    }
    outcome = "the damaged file was moved to " + aside.string();
    return true;
}

void SettingsStore::retrySave() {
    if (!savedToDisk_) save();
}

// A failure is told once: the retries that follow it are quiet until one succeeds, and that one
// says so, so the log shows when an unlock made on a full disk reached it.
void SettingsStore::save() {
    json object = json::object();
    for (const auto& [key, value] : values_) object[key] = value;
    const std::string error =
        file_.replace(object.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
    savedToDisk_ = error.empty();
    if (!savedToDisk_ && !failureTold_) {
        failureTold_ = true;
        log_.write(std::string(kLogPrefix) + "could not save " + error +
                   " (the values stay in memory; saving is tried again every few seconds, at "
                   "the next scene change and at quit)");
    } else if (savedToDisk_ && failureTold_) {
        failureTold_ = false;
        log_.write(std::string(kLogPrefix) + "saved " + path().string() + " at last (" +
                   std::to_string(values_.size()) + (values_.size() == 1 ? " value)" : " values)"));
    }
}

}  // namespace engine
