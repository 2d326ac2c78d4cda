#pragma once
// Scenes by build index and name (from data/scenes/build.json); a requested load replaces the
// scene at the end of the frame and keeps the persistent objects.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/LoadResult.h"

namespace engine {

class Engine;

struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;  ///< relative to data/scenes/
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(&engine) {}

    /// Reads data/scenes/build.json; a failure names the file and the field.
    LoadResult<void> loadBuildList(const std::filesystem::path& buildJson);
    const std::vector<SceneEntry>& entries() const { return entries_; }
    const SceneEntry* entry(int index) const;
    const SceneEntry* entry(const std::string& name) const;

    /// Asks for the scene with this build index to replace the current one at the end of the frame.
    void load(int buildIndex) { pending_ = buildIndex; }
    /// Asks for the scene with this name to replace the current one at the end of the frame.
    void load(std::string name) { pending_ = std::move(name); }
    bool loadPending() const { return pending_.has_value(); }

    /// End of frame: performs a requested load. False when the scene could not be loaded.
    bool applyPending();
    /// Called with every requested scene just before it opens, whoever asked for it: what it
    /// returns opens instead (the game's rest at the end of the day's play); null lets the
    /// request be.
    using Redirect = std::function<const SceneEntry*(const SceneEntry& requested)>;
    void setRedirect(Redirect redirect) { redirect_ = std::move(redirect); }
    /// Loads a scene now (start-up). False (and lastError()) when it could not be loaded.
    bool loadNow(const SceneEntry& entry);

    int activeIndex() const { return activeIndex_; }
    /// The build index of the scene open before this one (-1 for the first scene of a run).
    int previousIndex() const { return previousIndex_; }
    const std::string& activeName() const { return activeName_; }
    /// Why the last load failed ("" after a successful one).
    const std::string& lastError() const { return lastError_; }
    /// True when the scene now open failed to load, so nothing of it runs. A request for a
    /// build index or name that is not in the list fails too, but the current scene goes on.
    bool activeSceneBroken() const { return broken_; }
    /// Name of the object that shows a failed load's reason on screen.
    static constexpr const char* kFailureObject = "SceneLoadError";

private:
    void reportFailure();

    Engine* engine_;
    std::vector<SceneEntry> entries_;
    std::optional<std::variant<int, std::string>> pending_;
    Redirect redirect_;
    int activeIndex_ = -1;
    int previousIndex_ = -1;
    std::string activeName_;
    std::string lastError_;
    bool broken_ = false;
};

}  // namespace engine
