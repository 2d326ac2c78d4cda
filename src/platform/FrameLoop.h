#pragma once
// One turn of the game in a window: events to the engine, one engine frame of measured time
// (clamped to 0.1 s), drawing and presenting. The desktop turns it in a loop of its own; the page
// turns it once for every frame the browser asks for.

#include <SDL.h>

#include <string>

#include "platform/GamepadInput.h"
#include "platform/PointerInput.h"
#include "platform/Renderer.h"

namespace engine {
class Engine;
}

namespace platform {

class Mixer;
class Window;

class FrameLoop {
public:
    /// `mixer` may be null (no sound). `waitWhilePaused`: a paused turn sleeps until an event
    /// comes (at most 100 ms), which a desktop window wants and a page must never do.
    FrameLoop(engine::Engine& engine, Mixer* mixer, Window& window, bool waitWhilePaused);

    /// One turn; the number of frames presented so far is frames().
    void step();
    long frames() const { return presented_; }
    /// True once the game has asked to quit.
    bool done() const;
    /// True when a scene failed to load during the run (its reason went to stderr).
    bool sceneFailed() const { return !reported_.empty(); }

    /// Called when the window loses focus or the page is hidden (true), and when it comes
    /// back: time and sound hold, and a held pointer is let go.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    /// Called when the sound opens after the loop has started (in a page, at the first touch).
    void setMixer(Mixer* mixer) { mixer_ = mixer; }

private:
    void handleKey(const SDL_KeyboardEvent& key);
    void handle(const SDL_Event& e);

    engine::Engine& engine_;
    Mixer* mixer_;
    Window& window_;
    Renderer renderer_;
    PointerInput input_;
    GamepadInput pads_;
    const bool waitWhilePaused_;
    bool paused_ = false;
    Uint64 last_;
    long presented_ = 0;
    std::string reported_;  // the last scene failure written to stderr
};

}  // namespace platform
