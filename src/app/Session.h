#pragma once
// What both ways of running share: the engine with its data folders, the game data loaded, the
// start scene open.

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/Engine.h"

namespace app {

struct Session {
    // Members end in the reverse order: the engine first, so that its world's last onDestroy
    // calls, and its services' ends, still reach the sounds and particle presets it was given.
    app::GameData data;
    std::unique_ptr<engine::Engine> engine;
};

/// Creates the engine for the options and opens the start scene; "" or the one-line problem.
std::string startSession(const Options& options, Session& session);

}  // namespace app
