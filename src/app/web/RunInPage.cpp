// In a browser the game runs in the page. The page calls main once; the frames go on after it
// returns, so what they use lives on.

#include <iostream>

#include "app/Run.h"
#include "app/Session.h"
#include "engine/AudioOutput.h"
#include "engine/Printable.h"
#include "engine/SceneManager.h"
#include "platform/RunWindowed.h"
#include "platform/SdlPlatformServices.h"
#include "platform/web/PageRun.h"

namespace app {

int runOnScreen(const Options& options) {
    auto* session = new Session;  // the page's whole life
    if (auto e = startSession(options, *session); !e.empty()) {
        // As on the desktop: a start scene that failed to load says why on the canvas.
        if (!session->engine || session->engine->scenes().lastError().empty()) {
            std::cerr << "sparkle-kitchen: " << engine::printable(e) << '\n';
            return kExitBadInput;
        }
        std::cerr << "sparkle-kitchen: " << engine::printable(e) << '\n';
    }
    auto* services = new platform::SdlPlatformServices(options.online);
    auto* silence = new engine::NullAudioOutput;  // until the first touch opens the sound
    session->engine->setPlatform(*services, *silence);
    const engine::SoundBank* sounds = options.mute ? nullptr : &*session->data.sounds;
    const int status = platform::web::runInPage(*session->engine, *services, sounds);
    return status == platform::kWindowOk ? kExitOk : kExitFailure;
}

}  // namespace app
