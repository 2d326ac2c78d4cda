#pragma once
// One turn of the game in a window: events to the engine, one engine frame of measured time
// (clamped to 0.1 s), drawing and presenting. The desktop turns it in a loop of its own, paced to
// the display (FramePacer); the page turns it once for every frame the browser asks for.
//
// While the game is held (the window lost its focus or was minimised, the page is hidden or held
// upright) no game time passes and nothing is drawn; the desktop's loop sleeps until an event
// comes, and redraws only when the system asks (the window was uncovered).

#include <SDL.h>

#include <string>

#include "platform/FramePacer.h"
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
    /// Who turns the loop: a loop of its own on the desktop, which sleeps for the rest of each
    /// frame without vsync and waits for events while held; or the browser, frame by frame,
    /// where a turn must never wait.
    enum class Turns { OwnLoop, Browser };
    /// Why the game is held; each reason holds it until that same reason lets go.
    enum class Hold : unsigned { Unfocused = 1, Hidden = 2, Upright = 4 };

    /// `mixer` may be null (no sound).
    FrameLoop(engine::Engine& engine, Mixer* mixer, Window& window, Turns turns);

    /// One turn; the number of frames presented so far is frames().
    void step();
    long frames() const { return presented_; }
    /// True once the game has asked to quit.
    bool done() const;
    /// True when a scene failed to load during the run (its reason went to stderr).
    bool sceneFailed() const { return !reported_.empty(); }

    /// Holds the game for `why` (true) or lets that reason go (false): while any reason holds,
    /// time and sound stand still and a held pointer is let go.
    void hold(Hold why, bool held);
    bool paused() const { return holds_ != 0; }
    /// Called when the sound opens after the loop has started (in a page, at the first touch).
    void setMixer(Mixer* mixer) { mixer_ = mixer; }
    Renderer& renderer() { return renderer_; }
    const FramePacer& pacer() const { return pacer_; }

private:
    void handleKey(const SDL_KeyboardEvent& key);
    void handle(const SDL_Event& e);
    void handleWindow(const SDL_WindowEvent& e);
    /// False when the renderer kept the last picture (nothing presented).
    bool drawAndPresent();
    double refreshRate() const;

    engine::Engine& engine_;
    Mixer* mixer_;
    Window& window_;
    Renderer renderer_;
    PointerInput input_;
    GamepadInput pads_;
    const Turns turns_;
    FramePacer pacer_;
    unsigned holds_ = 0;
    bool redraw_ = false;  // the system asked for the window to be drawn again
    Uint64 last_;
    long presented_ = 0;
    std::string reported_;  // the last scene failure written to stderr
};

}  // namespace platform
