#pragma once
// Where the settings are kept between runs: the settings file on the desktop (SettingsFile), the
// browser's database in a page. The store hands it whole records, and hears when each is kept.

#include <functional>
#include <optional>
#include <string>

#include "engine/SettingsRecord.h"

namespace engine {

/// How one write ended.
struct SettingsKept {
    std::string error;  ///< "" once kept; else one line naming the place and what failed
    /// What the place holds now, where other copies write too (another tab of the page): the
    /// store takes it up at its next scene. Empty where only this game writes.
    std::optional<std::string> record;
};

class SettingsMedium {
public:
    struct Read {
        enum class Status { ok, missing, failed, tooLarge };
        Status status = Status::missing;
        std::string text;   ///< what is kept, when ok
        std::string error;  ///< one line naming the place and the problem, when not
    };
    using Done = std::function<void(SettingsKept)>;

    virtual ~SettingsMedium() = default;
    /// The place, for messages (the file's path).
    virtual std::string where() const = 0;
    /// Called once, first: readies the place (makes the file's folder); "" or a line for the log.
    virtual std::string prepare() { return {}; }
    /// Called once, when the store starts.
    virtual Read read() = 0;
    /// Called once by the store: where other copies write too (another tab), `heard` is told what
    /// the place holds after one of them wrote.
    virtual void listen(std::function<void(std::string record)> /*heard*/) {}
    /// Called when the game gives the store its rules: a medium where copies meet merges them by
    /// these (the page's).
    virtual void rulesChanged(const SettingsRules& /*rules*/) {}
    /// Called when what was read is damaged, before anything is written over it: keeps `damaged`
    /// (null when nothing could be read) under a second name that `stamp` makes unique. Returns
    /// false when it could not be kept; `outcome` says where it went, or why not.
    virtual bool keepAside(const std::string* damaged, const std::string& stamp,
                           std::string& outcome) = 0;
    /// Called when everything kept is forgotten: the copies keepAside kept go too.
    virtual void forgetAside() {}
    /// Starts keeping `record`. `done` runs on the main thread once the write has ended: before
    /// write() returns, from settle(), or later from the platform's own events; the writes end
    /// in the order they were started.
    virtual void write(const SettingsRecord& record, Done done) = 0;
    /// Called before each frame and at quit: waits for the writes under way, where the platform
    /// can wait, and runs their `done`. A page cannot wait; its frames wait for the store instead.
    virtual void settle() {}
};

}  // namespace engine
