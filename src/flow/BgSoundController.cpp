#include "flow/BgSoundController.h"

#include "engine/Engine.h"
#include "engine/World.h"

namespace game {

BgSoundController* BgSoundController::Instance(engine::Engine& engine) {
    return engine.services().get<Live>().controller;
}

void BgSoundController::onCreate() {
    BgSoundController*& live = engine().services().get<Live>().controller;
    if (live != nullptr && live != this) {
        // A copy from a re-entered scene: it goes, and until it has gone no lookup of the music
        // by name finds it in place of the one that is playing.
        object().setActive(false);
        engine().world().destroy(object());
        return;
    }
    live = this;
    engine().world().keepAcrossLoads(object());
}

void BgSoundController::onDestroy() {
    if (BgSoundController*& live = engine().services().get<Live>().controller; live == this)
        live = nullptr;
}

}  // namespace game
