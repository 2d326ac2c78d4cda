#include <iostream>
#include <optional>

#include "app/Run.h"
#include "app/Session.h"
#include "engine/Printable.h"
#include "engine/SceneManager.h"
#include "platform/Mixer.h"
#include "platform/RunWindowed.h"
#include "platform/SdlPlatformServices.h"
#include "platform/Window.h"

namespace app {

// On the desktop the game runs in a window of its own.
int runOnScreen(const Options& options) {
    Session session;
    if (auto e = startSession(options, session); !e.empty()) {
        // A start scene that failed to load shows its reason in the window (and the window loop
        // writes it to stderr); anything else (no data folder, no such scene) has nothing to show.
        const bool shownOnScreen = session.engine && !session.engine->scenes().lastError().empty();
        if (!shownOnScreen) {
            std::cerr << "sparkle-kitchen: " << engine::printable(e) << '\n';
            return kExitBadInput;
        }
    }
    engine::Engine& engine = *session.engine;
    platform::SdlPlatformServices services(options.online);
    std::optional<platform::Mixer> mixer;
    engine::NullAudioOutput silence;
    if (options.mute) {
        engine.setPlatform(services, silence);
    } else {
        mixer.emplace(*session.data.sounds, engine.log(), engine.backgroundWork());
        engine.setPlatform(services, *mixer);
    }
    platform::WindowOptions window;
    window.frames = options.frames;
    const int status = platform::runWindowed(engine, mixer ? &*mixer : nullptr, window);
    return status == platform::kWindowOk         ? kExitOk
           : status == platform::kWindowBadScene ? kExitBadInput
                                                 : kExitFailure;
}

}  // namespace app
