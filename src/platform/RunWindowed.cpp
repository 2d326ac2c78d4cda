#include "platform/RunWindowed.h"

#include <algorithm>
#include <iostream>

#include "engine/Engine.h"
#include "platform/Mixer.h"
#include "platform/Renderer.h"

namespace platform {

namespace {

constexpr double kLongestFrame = 0.1;
// While paused the loop only waits for events; it still redraws so the window stays painted.
constexpr int kPausedWaitMs = 100;

class Loop {
public:
    Loop(engine::Engine& engine, Mixer* mixer, Window& window)
        : engine_(engine),
          mixer_(mixer),
          window_(window),
          renderer_(window.sdlRenderer(), engine.log()) {}

    int run(const WindowOptions& options) {
        long presented = 0;
        Uint64 last = SDL_GetPerformanceCounter();
        while (!engine_.app().quitRequested()) {
            const PixelSize drawable = window_.drawableSize();
            engine_.camera().setScreenSize(static_cast<float>(drawable.width),
                                           static_cast<float>(drawable.height));
            SDL_Event e;
            if (paused_ && SDL_WaitEventTimeout(&e, kPausedWaitMs) != 0) handle(e);
            while (SDL_PollEvent(&e) != 0) handle(e);
            const Uint64 now = SDL_GetPerformanceCounter();
            const double measured = static_cast<double>(now - last) /
                                    static_cast<double>(SDL_GetPerformanceFrequency());
            last = now;
            if (!paused_) {
                engine_.frame(static_cast<float>(std::clamp(measured, 0.0, kLongestFrame)));
                // A scene that failed to open shows why on screen; the window stays.
                const std::string& failure = engine_.scenes().lastError();
                if (!failure.empty() && failure != reported_) {
                    std::cerr << "sparkle-kitchen: " << failure << '\n';
                    reported_ = failure;
                }
            } else {
                last = SDL_GetPerformanceCounter();  // the pause is not game time
            }
            renderer_.drawFrame(engine_);
            window_.present();
            ++presented;
            if (options.afterPresent) options.afterPresent(presented);
            if (options.frames && presented >= *options.frames) break;
        }
        return reported_.empty() ? kWindowOk : kWindowBadScene;
    }

private:
    std::string reported_;  // the last scene failure written to stderr

    void setPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        // An overlay (a full-screen ad) keeps the sound paused when the window comes back.
        if (mixer_ != nullptr) mixer_->setPaused(paused || engine_.paused());
        if (paused) input_.cancel(engine_.pointer());
    }

    void handleKey(const SDL_KeyboardEvent& key) {
        if (key.repeat != 0) return;
        const SDL_Keycode k = key.keysym.sym;
        if (key.type == SDL_KEYUP && (k == SDLK_ESCAPE || k == SDLK_AC_BACK))
            engine_.app().pressBackKey();
        if (key.type != SDL_KEYDOWN) return;
        if (k == SDLK_F11) window_.toggleFullscreen();
        if (k == SDLK_m && mixer_ != nullptr) mixer_->setMuted(!mixer_->muted());
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                if (!engine_.app().quitRequested()) engine_.app().quit();
                return;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return handleKey(e.key);
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setPaused(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setPaused(false);
                break;
            default:
                break;
        }
        input_.handle(e, engine_.pointer(), window_.windowSize(), window_.drawableSize());
    }

    engine::Engine& engine_;
    Mixer* mixer_;
    Window& window_;
    Renderer renderer_;
    PointerInput input_;
    bool paused_ = false;
};

}  // namespace

int runWindowed(engine::Engine& engine, Mixer* mixer, const WindowOptions& options) {
    // One pointer path: touches arrive as touches only, never doubled as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string e = std::string("cannot start the video system (") + SDL_GetError() + ")";
        std::cerr << "sparkle-kitchen: " << e << '\n';
        engine.log().write("Window: " + e);
        return kWindowFailed;
    }
    int status = kWindowFailed;
    {
        std::string error;
        std::unique_ptr<Window> window = Window::open(options, error);
        if (window == nullptr) {
            std::cerr << "sparkle-kitchen: " << error << '\n';
            engine.log().write("Window: " + error);
        } else {
            SDL_ShowCursor(engine.app().cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
            Loop loop(engine, mixer, *window);
            status = loop.run(options);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

}  // namespace platform
