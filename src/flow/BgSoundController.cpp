#include "flow/BgSoundController.h"

#include "engine/Engine.h"

namespace game {

void BgSoundController::onCreate() {
    if (instance != nullptr && instance != this) {
        // A copy from a re-entered scene: it goes, and until it has gone no lookup of the music
        // by name finds it in place of the one that is playing.
        object().setActive(false);
        engine().world().destroy(object());
        return;
    }
    instance = this;
    engine().world().keepAcrossLoads(object());
}

void BgSoundController::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
