#pragma once
// The files a run writes on request (the state dump, screenshots), checked before anything runs:
// never one of the game's own files in the player's folder, whatever path names it, and in a
// page only inside the run's scratch folder (platform/PlayerData.h).

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// The files the game keeps in the player's folder `dataDir`: the settings, the log and the
/// analytics events, with the older files the capped ones move aside.
std::vector<std::filesystem::path> ownFiles(const std::filesystem::path& dataDir);

/// "" when `file` may be written as an output, else why not, naming the file ("<file> is the
/// game's own settings file; ...").
std::string refusedOutput(const std::filesystem::path& file, const std::filesystem::path& dataDir);

}  // namespace app
