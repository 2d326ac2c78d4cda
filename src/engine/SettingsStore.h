#pragma once
// The game's persistent integers by string key (unlocked levels, options), kept as one JSON object
// in <data dir>/settings.json. Every change is saved at once with an atomic replace, so a crash
// never loses a confirmed write; a damaged file is set aside and what can be read is kept.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/AtomicFile.h"
#include "engine/LoadResult.h"
#include "engine/Log.h"

namespace engine {

class SettingsStore {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// The file's name in the player's folder.
    static constexpr const char* kFileName = "settings.json";
    /// A larger file is not read but set aside like a damaged one: the game's own settings are a
    /// few hundred bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    /// Called once at start-up: creates the file's directory if missing and loads the file. Any
    /// problem is written to `log`; nothing throws. `clock` names the aside copy of a damaged file
    /// (UTC, e.g. settings.json.corrupt-20261223-041530).
    SettingsStore(std::filesystem::path file, Log& log,
                  Clock clock = std::chrono::system_clock::now);

    /// The stored value, or 0 when the key is absent.
    int getInt(const std::string& key) const;
    /// Whether the key is stored (a stored 0 counts).
    bool hasKey(const std::string& key) const;
    /// Stores and saves at once. A failed save is logged (once, until a save succeeds again) and
    /// the value is kept in memory; a key that is not valid UTF-8 cannot be written as JSON and
    /// is refused with a log line.
    void setInt(const std::string& key, int value);
    /// Removes one key and saves.
    void deleteKey(const std::string& key);
    /// Removes every key and saves.
    void deleteAll();
    /// True while some values are only in memory because their save failed.
    bool unsaved() const { return !savedToDisk_; }
    /// Called by the engine at every scene change, every few seconds and at quit: while values
    /// are only in memory (a full disk, say), tries to save them again, and says in the log when
    /// they are on disk at last. Nothing happens when everything is saved.
    void retrySave();
    /// Every stored value by key, sorted by key (for the state dump).
    const std::map<std::string, int>& values() const { return values_; }
    /// The settings file.
    const std::filesystem::path& path() const { return file_.path(); }

    /// Reads settings text strictly: every stored int by key, or one line naming `file` and
    /// what is wrong (its line and column for a JSON syntax error, the keys whose values are not
    /// ints). The store itself then keeps what can be salvaged.
    static LoadResult<std::map<std::string, int>> parse(std::string_view text,
                                                        const std::string& file);

private:
    void load();
    /// `damaged` is what was read from the file, or null when it could not be read.
    void recover(std::string problem, const std::string* damaged);
    bool keepAside(const std::string* damaged, std::string& outcome);
    void save();

    AtomicFile file_;
    Log& log_;
    Clock clock_;
    std::map<std::string, int> values_;
    // False after a failed save, so that rewriting an unchanged value still retries the save.
    bool savedToDisk_ = true;
    // A failed save has been logged and no save has succeeded since.
    bool failureTold_ = false;
};

}  // namespace engine
