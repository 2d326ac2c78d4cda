#pragma once
// The windowed main loop: events to the engine, one engine frame of measured time, drawing and
// presenting, until the game quits.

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

/// Called by the app once the start scene is loaded: opens the window and runs frames of the
/// measured duration (clamped to 0.1 s) until the application quits or `options.frames` have
/// been shown. `mixer` may be null (no sound). Problems are written to stderr and the log.
int runWindowed(engine::Engine& engine, Mixer* mixer, const WindowOptions& options);

}  // namespace platform
