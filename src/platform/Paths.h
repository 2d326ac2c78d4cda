#pragma once
// Where the game finds its data folder and keeps the player's data, as the platform says.

#include <filesystem>

namespace platform {

/// The data/ folder installed beside the binary.
std::filesystem::path defaultGameData();
/// The per-user folder for settings, analytics events and the log (created when missing).
std::filesystem::path defaultUserData();

}  // namespace platform
