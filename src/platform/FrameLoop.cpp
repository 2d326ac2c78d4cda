#include "platform/FrameLoop.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "platform/Mixer.h"
#include "platform/Threads.h"
#include "platform/Window.h"

namespace platform {

namespace {
constexpr double kLongestFrame = 0.1;

bool vsyncPromised(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}
}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, Mixer* mixer, Window& window, Turns turns)
    : engine_(engine),
      mixer_(mixer),
      window_(window),
      renderer_(
          window.sdlRenderer(), engine.log(), engine.assets().gameData(),
          [&window] { return window.softwareSurface(); },
          kWorkerThreads ? Rastering::InBackground : Rastering::AtOnce),
      turns_(turns),
      pacer_(refreshRate(), vsyncPromised(window.sdlRenderer())),
      last_(SDL_GetPerformanceCounter()) {}

bool FrameLoop::done() const {
    return engine_.app().quitRequested();
}

double FrameLoop::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.sdlWindow());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

void FrameLoop::step() {
    SDL_Event e;
    // Held, the desktop's loop sleeps until something happens: a click, a key, the focus back.
    if (paused() && turns_ == Turns::OwnLoop && !redraw_ && SDL_WaitEvent(&e) != 0) handle(e);
    while (SDL_PollEvent(&e) != 0) handle(e);
    const PixelSize drawable = window_.drawableSize();
    engine_.camera().setScreenSize(static_cast<float>(drawable.width),
                                   static_cast<float>(drawable.height));
    const Uint64 now = SDL_GetPerformanceCounter();
    const double measured =
        static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    if (paused()) {
        // Nothing moves, so nothing is drawn, unless the window was uncovered.
        if (redraw_) drawAndPresent();
        redraw_ = false;
        return;
    }
    redraw_ = false;
    engine_.frame(static_cast<float>(std::clamp(measured, 0.0, kLongestFrame)));
    // A scene that failed to open shows why on screen; the window stays.
    const std::string& failure = engine_.scenes().lastError();
    if (!failure.empty() && failure != reported_) {
        std::cerr << "sparkle-kitchen: " << failure << '\n';
        reported_ = failure;
    }
    const bool presented = drawAndPresent();
    if (turns_ == Turns::OwnLoop) {
        if (!presented) {
            // A frame kept back (its scene's art on its way) has no present to wait for: it
            // waits a display's frame at most, and goes on as soon as a raster is done, to make
            // its texture and let the next ones start.
            renderer_.textures().waitForRaster(pacer_.period());
            return;
        }
        const FramePacer::Clock::duration rest = pacer_.afterPresent(FramePacer::Clock::now());
        if (rest > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(rest);
    }
}

bool FrameLoop::drawAndPresent() {
    if (!renderer_.drawFrame(engine_)) return false;
    window_.present();
    ++presented_;
    return true;
}

void FrameLoop::hold(Hold why, bool held) {
    const unsigned before = holds_;
    if (held)
        holds_ |= static_cast<unsigned>(why);
    else
        holds_ &= ~static_cast<unsigned>(why);
    if ((before != 0) == (holds_ != 0)) return;
    last_ = SDL_GetPerformanceCounter();  // the pause is not game time
    pacer_.restart();
    // An overlay (a full-screen ad) keeps the sound paused when the window comes back.
    if (mixer_ != nullptr) mixer_->setPaused(paused() || engine_.paused());
    if (paused()) input_.cancel(engine_.pointer());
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
            if (mixer_ != nullptr) {
                mixer_->setMuted(!mixer_->muted());
                app.setSoundMuted(mixer_->muted());
            }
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

void FrameLoop::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return hold(Hold::Unfocused, true);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return hold(Hold::Unfocused, false);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return hold(Hold::Hidden, true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            hold(Hold::Hidden, false);
            redraw_ = true;
            return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw_ = true;
            return;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return pacer_.setRefresh(refreshRate());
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
            handleWindow(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            hold(Hold::Hidden, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            hold(Hold::Hidden, false);
            break;
        default:
            break;
    }
    input_.handle(e, engine_.pointer(), window_.windowSize(), window_.drawableSize());
    pads_.handle(e, engine_.app());
}

}  // namespace platform
