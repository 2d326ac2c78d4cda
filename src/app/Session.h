#pragma once
// What both ways of running share: the engine with its data folders, the game data loaded, the
// start scene open.

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/Engine.h"

namespace app {

/// The log file's name in the player's folder.
inline constexpr const char* kLogFileName = "sparkle-kitchen.log";

struct Session {
    // Members end in the reverse order: the engine first, so that its world's last onDestroy
    // calls, and its services' ends, still reach the sounds and particle presets it was given.
    app::GameData data;
    std::unique_ptr<engine::Engine> engine;
};

/// The engine's launch seed: --seed in a run that must repeat (headless, a replay, --seed
/// given), else a new one at each launch, so that live play never asks the same questions first.
std::uint64_t launchSeed(const Options& options);

/// The player's folder the options name (--data-dir), or the platform's own.
std::filesystem::path dataFolder(const Options& options);

/// Creates the engine for the options and opens the start scene; "" or the one-line problem.
std::string startSession(const Options& options, Session& session);

}  // namespace app
