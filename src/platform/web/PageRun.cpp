#include "platform/web/PageRun.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/Mixer.h"
#include "platform/RunWindowed.h"

// The page's side of these lives in page/storage.js (Module.skPage).
EM_JS(void, pageFrameShown, (), { Module.skPage.frameShown(); });
EM_JS(int, pagePortrait, (), { return matchMedia('(orientation: portrait)').matches ? 1 : 0; });
EM_JS(int, pageActivated, (), { return Module.skPage.activated ? 1 : 0; });
EM_JS(int, pageStorageReplaced, (), { return Module.skPage.storage.afterFrame() ? 1 : 0; });
EM_JS(void, pageSaveThenResume, (),
      { Module.skPage.storage.save(function() { Module._skPageResume(); }); });

namespace platform::web {

namespace {

class Page {
public:
    Page(engine::Engine& engine, engine::PlatformServices& services,
         const engine::SoundBank* sounds, std::unique_ptr<Window> window)
        : engine_(engine),
          services_(services),
          sounds_(sounds),
          window_(std::move(window)),
          loop_(engine, nullptr, *window_, false) {}

    void turn() {
        if (!mixer_ && sounds_ != nullptr && pageActivated() != 0) openSound();
        // Held upright, the page shows its picture asking to turn the device, and the game waits.
        const bool portrait = pagePortrait() != 0;
        if (portrait != portrait_) {
            portrait_ = portrait;
            loop_.setPaused(portrait_ || hidden_);
        }
        loop_.step();
        if (loop_.frames() == 1) pageFrameShown();
        // An unlock must be in the browser's storage before the game goes on: the frames wait.
        if (pageStorageReplaced() != 0) {
            emscripten_pause_main_loop();
            pageSaveThenResume();
        }
    }

    void setHidden(bool hidden) {
        hidden_ = hidden;
        loop_.setPaused(hidden_ || portrait_);
    }

private:
    // The playing sources (the music) are sent to the new mixer, from their beginning.
    void openSound() {
        mixer_.emplace(*sounds_, engine_.log(), engine_.backgroundWork());
        engine_.setPlatform(services_, *mixer_);
        loop_.setMixer(&*mixer_);
        if (loop_.paused()) mixer_->setPaused(true);
    }

    engine::Engine& engine_;
    engine::PlatformServices& services_;
    const engine::SoundBank* sounds_;
    std::unique_ptr<Window> window_;
    FrameLoop loop_;
    std::optional<Mixer> mixer_;
    bool hidden_ = false;
    bool portrait_ = false;
};

Page* thePage = nullptr;

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (thePage != nullptr) thePage->setHidden(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

int runInPage(engine::Engine& engine, engine::PlatformServices& services,
              const engine::SoundBank* sounds) {
    WindowOptions options;
    std::unique_ptr<Window> window = openGameWindow(engine, options);
    if (window == nullptr) return kWindowFailed;
    thePage = new Page(engine, services, sounds, std::move(window));  // lives as long as the page
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    emscripten_set_main_loop([] { thePage->turn(); }, 0, EM_FALSE);
    return kWindowOk;
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void skPageResume() {
    emscripten_resume_main_loop();
}
