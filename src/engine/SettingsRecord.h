#pragma once
// The settings together with what two copies of them need in order to agree: when each key was
// last changed, and the deliberate resets. Two copies written apart (two tabs of the page, say)
// are merged key by key under one rule, written here once:
// - the child's progress (level unlocks, videos watched, stars) only ever adds up: the larger
//   value of the two is kept;
// - every other key (a grown-up's switch, a language, a limit) takes its newest change, a
//   removal included;
// - a reset ("Start again") wins over every change older than itself, in either copy; a removal
//   for ever (a removed profile) keeps its keys gone even where they were written later.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoadResult.h"

namespace engine {

/// When a change was made: milliseconds since 1970, one apart at least within a store, so that
/// each change has a moment of its own.
using SettingsStamp = std::int64_t;

/// What the game tells the store about its keys.
struct SettingsRules {
    /// Whether a key is the child's progress, which only ever adds up. Null: no key is.
    std::function<bool(std::string_view key)> progress;

    bool isProgress(std::string_view key) const { return progress && progress(key); }
};

/// The keys a reset covers.
struct SettingsScope {
    std::string prefix;         ///< the keys that start with it ("" for every key)
    bool progressOnly = false;  ///< of those, only the child's progress
    bool forever = false;       ///< a removal for ever: keys written later are gone too

    /// "Start again": every key of the child's progress.
    static SettingsScope progress() { return {"", true, false}; }
    /// Every key there is.
    static SettingsScope everything() { return {"", false, false}; }

    bool covers(std::string_view key, const SettingsRules& rules) const;
    bool operator==(const SettingsScope&) const = default;
};

struct SettingsReset {
    SettingsScope scope;
    SettingsStamp at = 0;
    bool operator==(const SettingsReset&) const = default;
};

struct SettingsRecord {
    std::map<std::string, int> values;
    /// When each key was last set or removed; a removed key is here and not in `values`. A key
    /// read from a file that keeps no moments counts as changed at 0.
    std::map<std::string, SettingsStamp> changed;
    /// The newest reset of each scope.
    std::vector<SettingsReset> resets;

    /// The newest moment the record knows of.
    SettingsStamp newest() const;
    bool operator==(const SettingsRecord&) const = default;
};

/// Applies the resets to the record's own keys: a key changed before a reset that covers it is
/// gone, and one a removal for ever covers is gone whenever it was changed.
void applyResets(SettingsRecord& record, const SettingsRules& rules);

/// Adds `reset` to the record (replacing an older reset of the same scope) and applies it.
void addReset(SettingsRecord& record, SettingsReset reset, const SettingsRules& rules);

/// The two copies merged under the rule above. The same whichever copy comes first.
SettingsRecord mergeSettings(const SettingsRecord& a, const SettingsRecord& b,
                             const SettingsRules& rules);

/// The record as kept where copies meet (the page's storage), as one JSON object.
std::string recordText(const SettingsRecord& record);
/// The values alone, as the desktop's settings.json holds them.
std::string valuesText(const SettingsRecord& record);

/// What can be kept from damaged settings text: the int values of a JSON object (of its values
/// when it is a record), or the pairs that can be read from text that is not JSON.
std::map<std::string, int> salvageValues(std::string_view text);

/// Reads a record written by recordText, or the values alone as valuesText writes them (their
/// moments read as 0); fails with one line naming `source` and what is wrong.
LoadResult<SettingsRecord> parseRecord(std::string_view text, const std::string& source);

}  // namespace engine
