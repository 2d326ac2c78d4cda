#pragma once
// The player's storage in a page, the game's side of page/storage.js: the settings are kept in the
// browser's database, one transaction a save, merged there with what another tab kept; the log
// and events files are copied there when the capped files say they changed. A page that keeps
// nothing (no storage, a replay on fresh progress) keeps it all for the visit.

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class SettingsMedium;
}

namespace platform::web {

/// The settings' place in the page (EngineOptions::settingsMedium).
std::unique_ptr<engine::SettingsMedium> pageSettings(const std::filesystem::path& file);
/// Tells the page that a capped file changed (EngineOptions::fileChanged).
void pageFileChanged(const std::filesystem::path& file);
/// `settled` is called each time the last save under way has ended, kept or not: the page's
/// frames wait for that.
void onSettingsSettled(std::function<void()> settled);

}  // namespace platform::web
