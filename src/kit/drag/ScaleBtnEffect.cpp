/*
 * Starts the shared pulse on its object when the behaviour starts.
 */
#include "kit/drag/ScaleBtnEffect.h"

#include "kit/Pulse.h"

namespace game {

void ScaleBtnEffect::onStart() {
    pulse(engine(), object());
}

}  // namespace game
