#pragma once
// Where the game finds its data folder and keeps the player's data, as the platform says.

#include <filesystem>

namespace platform {

/// The game's data folder, found from where the binary itself lies: data/ beside it (the build
/// tree, which `make run` starts), else the data directory of the prefix it was installed into
/// (bin/ or games/ -> share/sparkle-kitchen), wherever that prefix is.
std::filesystem::path defaultGameData();
/// The per-user folder for settings, analytics events and the log (created when missing).
std::filesystem::path defaultUserData();

}  // namespace platform
