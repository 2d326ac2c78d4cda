/*
 * Opens the game's window through SDL and runs the frame loop in it until the loop is done, a
 * frame limit is reached or opening fails. The window opener starts the video and gamepad
 * subsystems; the runner shuts both down after the loop and the window are gone, and returns a
 * status code.
 */
#include "platform/RunWindowed.h"

#include <iostream>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/FrameLoop.h"

namespace platform {

// On failure returns null with video already shut down; on success the caller must destroy the
// window before quitting both subsystems.
std::unique_ptr<Window> openGameWindow(engine::Engine& engine, const WindowOptions& options) {
    // One pointer path: touches arrive as touches only, never doubled as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    auto fail = [&engine](const std::string& e) {
        std::cerr << "sparkle-kitchen: " << e << '\n';
        engine.log().write("Window: " + e);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start the video system (") + SDL_GetError() + ")");
    std::string error;
    std::unique_ptr<Window> window = Window::open(options, error);
    if (window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(error);
    }
    SDL_ShowCursor(engine.app().cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    // Gamepads are welcome, not needed: without them the game plays on with touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine.log().write(std::string("Window: no gamepads (") + SDL_GetError() + ")");
    return window;
}

int runWindowed(engine::Engine& engine, Mixer* mixer, const WindowOptions& options) {
    std::unique_ptr<Window> window = openGameWindow(engine, options);
    if (window == nullptr) return kWindowFailed;
    // This scope destroys the loop, which was given the window, before the window is reset.
    int status = kWindowOk;
    {
        FrameLoop loop(engine, mixer, *window, FrameLoop::Turns::OwnLoop);
        while (!loop.done()) {
            loop.step();
            if (options.afterPresent) options.afterPresent(loop.frames());
            // Tested after the step, so a limit of 0 still runs one step if the loop isn't already
            // done.
            if (options.frames && loop.frames() >= *options.frames) break;
        }
        if (loop.sceneFailed()) status = kWindowBadScene;
    }
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

}  // namespace platform
