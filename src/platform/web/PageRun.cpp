#include "platform/web/PageRun.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/text/Texts.h"
#include "platform/FrameLoop.h"
#include "platform/Mixer.h"
#include "platform/RunWindowed.h"
#include "platform/web/PageStorage.h"

// The page's side of these lives in page/page.js (Module.skPage).
EM_JS(void, pageFrameShown, (), { Module.skPage.frameShown(); });
EM_JS(void, pageFetchFont, (const char* file), { Module.skPage.fetchFont(UTF8ToString(file)); });
EM_JS(void, pageSpeaks, (const char* code), { Module.skPage.speak(UTF8ToString(code)); });
EM_JS(int, pagePortrait, (), { return matchMedia('(orientation: portrait)').matches ? 1 : 0; });
// Tells the game when the device is turned upright or back, so that a held page needs no turns
// of its own to find out.
EM_JS(void, pageWatchOrientation, (), {
    matchMedia('(orientation: portrait)')
        .addEventListener(
            'change', function(e) { Module._skPageOrientation(e.matches ? 1 : 0); });
});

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
          loop_(engine, nullptr, *window_, FrameLoop::Turns::Browser) {
        // A page opened upright holds the game from its very start, sound included.
        loop_.hold(FrameLoop::Hold::Upright, pagePortrait() != 0);
        // The faces of other writings come when a text first needs one (page.js fetches it
        // into the game's folder).
        loop_.renderer().text().faces().setFetch(
            [](const std::string& file) { pageFetchFont(file.c_str()); });
        tellLanguage();
    }

    void turn() {
        loop_.step();
        tellLanguage();
        if (loop_.frames() == 1 && !shown_) {
            shown_ = true;
            pageFrameShown();
            // After the first frame: making the clips between frames would hold it back.
            if (sounds_ != nullptr) openSound();
        }
        // An unlock must be in the browser's storage before the game goes on: the frames wait
        // until its transaction has ended, kept or not (storage.js gives it a few seconds).
        if (engine_.settings().saving()) {
            saving_ = true;
            runFrames();
        }
    }

    /// Held upright, the page shows its picture asking to turn the device, and the game waits.
    void setUpright(bool upright) {
        loop_.hold(FrameLoop::Hold::Upright, upright);
        runFrames();
    }
    void setHidden(bool hidden) {
        loop_.hold(FrameLoop::Hold::Hidden, hidden);
        runFrames();
    }
    void saved() {
        saving_ = engine_.settings().saving();
        runFrames();
    }

    // What the page is doing, as JSON, for the page's tests and benchmarks: they cannot see
    // inside the game otherwise.
    std::string status() const {
        nlohmann::json voices = nlohmann::json::array();
        if (mixer_)
            for (const Mixer::VoiceState& v : mixer_->voices())
                voices.push_back(
                    {{"clip", v.clip}, {"sounding", v.sounding}, {"position", v.position}});
        return nlohmann::json{{"time", engine_.time().now()},
                              {"frames", engine_.time().frameCount()},
                              {"paused", loop_.paused()},
                              {"scene", engine_.scenes().activeName()},
                              {"calmMotion", engine_.calmMotion()},
                              {"language", std::string(engine_.texts().language().code)},
                              {"rate", mixer_ ? mixer_->sampleRate() : 0},
                              {"voices", std::move(voices)},
                              {"settings", engine_.settings().values()}}
            .dump();
    }

    // Where the page shows a world point, in CSS pixels from the canvas's top left; with a
    // name, the point a press on that object aims at (null when there is no such object).
    std::string pointAt(engine::Vec3 world) const {
        const engine::Vec3 screen = engine_.camera().worldToScreen(world);
        const PixelSize css = window_->windowSize();
        const PixelSize drawn = window_->drawableSize();
        if (drawn.width <= 0 || drawn.height <= 0) return "null";
        return nlohmann::json::array(
                   {screen.x * static_cast<float>(css.width) / static_cast<float>(drawn.width),
                    screen.y * static_cast<float>(css.height) / static_cast<float>(drawn.height)})
            .dump();
    }
    std::string pointOf(const char* name) const {
        const engine::Object* object = engine_.find(name);
        return object != nullptr ? pointAt(engine::pressPoint(*object)) : "null";
    }

private:
    // The page's own words follow the game's language (page.js).
    void tellLanguage() {
        const engine::Language& now = engine_.texts().language();
        if (&now == told_) return;
        told_ = &now;
        pageSpeaks(std::string(now.code).c_str());
    }

    // The browser turns the loop only while the game goes on: a held page (hidden, upright) or
    // one waiting for its storage asks for no frames at all.
    void runFrames() {
        const bool run = !saving_ && !loop_.paused();
        if (run == running_) return;
        running_ = run;
        if (run)
            emscripten_resume_main_loop();
        else
            emscripten_pause_main_loop();
    }

    // Opened as the first frame shows, so that the clips are made between frames from then on;
    // the browser holds the sound itself until the first touch (page.js lets it go), and the
    // music then starts from its beginning. The playing sources (the music) are sent to it.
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
    bool saving_ = false;
    bool shown_ = false;  // the first frame
    bool running_ = true;
    const engine::Language* told_ = nullptr;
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
    onSettingsSettled([] { thePage->saved(); });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    pageWatchOrientation();
    emscripten_set_main_loop([] { thePage->turn(); }, 0, EM_FALSE);
    thePage->setUpright(pagePortrait() != 0);  // the loop now exists to be held
    return kWindowOk;
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void skPageOrientation(int upright) {
    if (platform::web::thePage != nullptr) platform::web::thePage->setUpright(upright != 0);
}

// The page's questions to the game (page.js): each answer is JSON, valid until the next call.
namespace {
const char* answer(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* skPageStatus() {
    using platform::web::thePage;
    return answer(thePage != nullptr ? thePage->status() : "null");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* skPagePointAt(float x, float y) {
    using platform::web::thePage;
    return answer(thePage != nullptr ? thePage->pointAt({x, y, 0.0f}) : "null");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* skPagePointOf(const char* name) {
    using platform::web::thePage;
    return answer(thePage != nullptr ? thePage->pointOf(name) : "null");
}
