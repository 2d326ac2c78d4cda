#pragma once
// The windowed main loop: events to the engine, one engine frame of measured time, drawing and
// presenting, until the game quits.

#include <memory>

#include "platform/Window.h"

namespace engine {
class Engine;
}

namespace platform {

class Mixer;

/// Exit statuses of runWindowed.
inline constexpr int kWindowOk = 0;
inline constexpr int kWindowFailed = 1;    ///< the window or its renderer could not open
inline constexpr int kWindowBadScene = 2;  ///< a scene failed to load during the run

/// Starts SDL's video system and opens the game's window (with one pointer path for mouse and
/// touch); null, with the reason on stderr and in the log, when it cannot. The caller quits the
/// video system after closing the window.
std::unique_ptr<Window> openGameWindow(engine::Engine& engine, const WindowOptions& options);

/// Called by the app once the start scene is loaded: opens the window and runs frames of the
/// measured duration (clamped to 0.1 s) until the application quits or `options.frames` have
/// been shown. `mixer` may be null (no sound). Problems are written to stderr and the log.
int runWindowed(engine::Engine& engine, Mixer* mixer, const WindowOptions& options);

}  // namespace platform
