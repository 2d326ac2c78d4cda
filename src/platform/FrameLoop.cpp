#include "platform/FrameLoop.h"

#include <algorithm>
#include <iostream>

#include "engine/Engine.h"
#include "platform/Mixer.h"
#include "platform/Window.h"

namespace platform {

namespace {
constexpr double kLongestFrame = 0.1;
// While paused a desktop turn only waits for events; it still redraws so the window stays painted.
constexpr int kPausedWaitMs = 100;
}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, Mixer* mixer, Window& window, bool waitWhilePaused)
    : engine_(engine),
      mixer_(mixer),
      window_(window),
      renderer_(window.sdlRenderer(), engine.log(), engine.assets().gameData()),
      waitWhilePaused_(waitWhilePaused),
      last_(SDL_GetPerformanceCounter()) {}

bool FrameLoop::done() const {
    return engine_.app().quitRequested();
}

void FrameLoop::step() {
    const PixelSize drawable = window_.drawableSize();
    engine_.camera().setScreenSize(static_cast<float>(drawable.width),
                                   static_cast<float>(drawable.height));
    SDL_Event e;
    if (paused_ && waitWhilePaused_ && SDL_WaitEventTimeout(&e, kPausedWaitMs) != 0) handle(e);
    while (SDL_PollEvent(&e) != 0) handle(e);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double measured =
        static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    if (!paused_) {
        engine_.frame(static_cast<float>(std::clamp(measured, 0.0, kLongestFrame)));
        // A scene that failed to open shows why on screen; the window stays.
        const std::string& failure = engine_.scenes().lastError();
        if (!failure.empty() && failure != reported_) {
            std::cerr << "sparkle-kitchen: " << failure << '\n';
            reported_ = failure;
        }
    }
    renderer_.drawFrame(engine_);
    window_.present();
    ++presented_;
}

void FrameLoop::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    last_ = SDL_GetPerformanceCounter();  // the pause is not game time
    // An overlay (a full-screen ad) keeps the sound paused when the window comes back.
    if (mixer_ != nullptr) mixer_->setPaused(paused || engine_.paused());
    if (paused) input_.cancel(engine_.pointer());
}

void FrameLoop::handleKey(const SDL_KeyboardEvent& key) {
    // A key held down plays once: a switch that sends Space must not play a move a frame.
    if (key.repeat != 0) return;
    const SDL_Keycode k = key.keysym.sym;
    engine::Application& app = engine_.app();
    if (key.type == SDL_KEYUP && (k == SDLK_ESCAPE || k == SDLK_AC_BACK)) app.pressBackKey();
    if (key.type != SDL_KEYDOWN) return;
    switch (k) {
        case SDLK_F11:
            return window_.toggleFullscreen();
        case SDLK_m:
            if (mixer_ != nullptr) mixer_->setMuted(!mixer_->muted());
            return;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return app.pressKey(engine::GameKey::Action);
        case SDLK_LEFT:
            return app.pressKey(engine::GameKey::Left);
        case SDLK_RIGHT:
            return app.pressKey(engine::GameKey::Right);
        case SDLK_UP:
            return app.pressKey(engine::GameKey::Up);
        case SDLK_DOWN:
            return app.pressKey(engine::GameKey::Down);
        default:
            return;
    }
}

void FrameLoop::handle(const SDL_Event& e) {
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
    pads_.handle(e, engine_.app());
}

}  // namespace platform
