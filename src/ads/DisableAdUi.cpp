/*
 * Each enabling starts a timed routine that deactivates the owning object when its wait ends.
 */
#include "ads/DisableAdUi.h"

#include "engine/Object.h"

namespace game {

void DisableAdUi::onEnable() {
    startRoutine(disableui());
}

engine::Routine DisableAdUi::disableui() {
    co_await engine::wait(kShownSeconds);
    object().setActive(false);
}

}  // namespace game
