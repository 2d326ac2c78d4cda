#pragma once
// What differs between the desktop and the page for the player's data and a run's outputs.

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class SettingsMedium;
}

namespace platform {

/// How the engine keeps the player's data on this platform (EngineOptions::settingsMedium and
/// ::fileChanged): null on the desktop, where the files in the player's folder are kept as they
/// are written; the browser's storage in a page (web/PageStorage.h).
struct PlayerStorage {
    std::function<std::unique_ptr<engine::SettingsMedium>(const std::filesystem::path&)>
        settingsMedium;
    std::function<void(const std::filesystem::path&)> fileChanged;
};

#ifdef __EMSCRIPTEN__
PlayerStorage playerStorage();
#else
inline PlayerStorage playerStorage() {
    return {};
}
#endif

/// In a page a run writes its outputs (the state dump, a replay's `dump` and `screenshot` lines)
/// only into its own scratch folder: the page's address names the replay, and no address may
/// reach the player's progress. On the desktop the command line is the user's own.
#ifdef __EMSCRIPTEN__
inline constexpr bool kOutputsInWorkingFolderOnly = true;
#else
inline constexpr bool kOutputsInWorkingFolderOnly = false;
#endif

}  // namespace platform
