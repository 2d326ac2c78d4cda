#pragma once
// The game's persistent integers by string key (unlocked levels, options). Every change is saved
// at once, a change of several keys as one save (change()), so a crash keeps all of it or none; a
// damaged file is set aside and what can be read is kept. Where the values are kept is a
// SettingsMedium: settings.json in <data dir> on the desktop, the browser's database in a page,
// where another tab may write too and the two copies are merged (SettingsRecord.h).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsMedium.h"
#include "engine/SettingsRecord.h"

namespace engine {

/// The changes of one save, as change() hands them to its caller.
class SettingsChange {
public:
    /// Stores `value` under `key`.
    void set(const std::string& key, int value) {
        steps_.push_back({Step::Kind::set, key, value, {}});
    }
    /// Removes `key`.
    void remove(const std::string& key) { steps_.push_back({Step::Kind::remove, key, 0, {}}); }
    /// Forgets every key `scope` covers, here and in every copy that has not changed it since.
    void forget(SettingsScope scope) {
        steps_.push_back({Step::Kind::forget, {}, 0, std::move(scope)});
    }

private:
    friend class SettingsStore;
    struct Step {
        enum class Kind { set, remove, forget };
        Kind kind;
        std::string key;
        int value;
        SettingsScope scope;
    };
    std::vector<Step> steps_;
};

class SettingsStore {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// The file's name in the player's folder.
    static constexpr const char* kFileName = "settings.json";
    /// A larger file is not read but set aside like a damaged one: the game's own settings are a
    /// few hundred bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    /// Called once at start-up: readies the place (the file's directory) and loads what is kept
    /// there. `file` is the settings file, kept in `medium` (null: the file itself, written before
    /// each save returns). Any problem is written to `log`; nothing throws. `clock` names the
    /// aside copy of a damaged file (UTC, e.g. settings.json.corrupt-20261223-041530) and dates
    /// the changes.
    SettingsStore(std::filesystem::path file, Log& log,
                  Clock clock = std::chrono::system_clock::now,
                  std::unique_ptr<SettingsMedium> medium = nullptr);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Called by the game once at start-up: which keys are the child's progress.
    void setRules(SettingsRules rules);
    /// Where a key is kept: the game may keep some keys in sections of their own (each child's
    /// progress under the child's name), and `keptAs` gives the name a key is kept under, the key
    /// itself outside every section. Every read and write by key goes through it (getInt, hasKey,
    /// setInt, deleteKey and change's set and remove); values(), record() and the scopes of
    /// resets name the keys as kept. Null: every key is kept as it is.
    void setKeptAs(std::function<std::string(const std::string& key)> keptAs);
    /// The name `key` is kept under now.
    std::string keptAs(const std::string& key) const { return keptAs_ ? keptAs_(key) : key; }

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
    /// Forgets every key and saves.
    void deleteAll();
    /// Makes every change `edit` asks for, in its order, then saves them all at once: a crash
    /// keeps all of them or none ("Start again" forgets a dozen keys, "Open every level" sets
    /// four). Nothing is saved when nothing changed.
    void change(const std::function<void(SettingsChange&)>& edit);
    /// Forgets everything kept (the parents' corner's "Forget everything"): every key goes, in
    /// one save that wins over older changes in other copies too, and the copies of damaged
    /// settings kept aside go as well.
    void forget();

    /// True while some values are only in memory because their save failed.
    bool unsaved() const { return !savedToDisk_; }
    /// True while a save has not ended yet (the page's storage answers later).
    bool saving() const { return savesUnderWay_ > 0; }
    /// Called by the engine before every frame and at quit: waits for the saves under way where
    /// the platform can (the desktop), so that nothing goes on before a change is kept.
    void settle();
    /// Called by the engine at every scene change, every few seconds and at quit: while values
    /// are only in memory (a full disk, say), tries to save them again, and says in the log when
    /// they are on disk at last. Nothing happens when everything is saved.
    void retrySave();

    /// Called when another copy has changed what is kept (another tab of the page): `record` is
    /// what it holds now; it is taken up at the next scene (takeUpHeard).
    void heard(const std::string& record);
    /// Called by the engine when a scene changes, before the next one loads: merges what was
    /// heard into the values, so every scene reads one set of them from its start.
    void takeUpHeard();

    /// Every stored value by key, sorted by key (for the state dump).
    const std::map<std::string, int>& values() const { return record_.values; }
    /// The values with their moments and resets, as a copy in another tab would merge them.
    const SettingsRecord& record() const { return record_; }
    /// The settings file.
    const std::filesystem::path& path() const { return path_; }

private:
    void load();
    /// `damaged` is what was read, or null when it could not be read.
    void recover(std::string problem, const std::string* damaged);
    /// A moment later than every one this store has seen.
    SettingsStamp nextStamp();
    /// Applies one step; true when it changed anything.
    bool apply(const SettingsChange::Step& step);
    void save();
    void saved(std::uint64_t save, SettingsKept kept);

    std::filesystem::path path_;
    Log& log_;
    Clock clock_;
    std::unique_ptr<SettingsMedium> medium_;
    SettingsRules rules_;
    std::function<std::string(const std::string&)> keptAs_;
    SettingsRecord record_;
    std::optional<SettingsRecord> heard_;
    SettingsStamp lastStamp_ = 0;
    std::uint64_t savesStarted_ = 0;
    int savesUnderWay_ = 0;
    // False after a failed save, so that rewriting an unchanged value still retries the save.
    bool savedToDisk_ = true;
    // A failed save has been logged and no save has succeeded since.
    bool failureTold_ = false;
};

}  // namespace engine
