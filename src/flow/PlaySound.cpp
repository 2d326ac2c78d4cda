/*
 * Starts the object's own audio source on request, and does nothing where the object has none.
 */
#include "flow/PlaySound.h"

#include "engine/Object.h"

namespace game {

void PlaySound::Play() {
    if (object().audio) object().audio->play();
}

const engine::MethodTable& PlaySound::methods() const {
    static const engine::MethodTable table{engine::method("Play", &PlaySound::Play)};
    return table;
}

}  // namespace game
