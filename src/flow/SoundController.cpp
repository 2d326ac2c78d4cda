/*
 * Passes play and stop requests by name straight to the sound kit; the shared helper comes from
 * the engine's services and holds no state.
 */
#include "flow/SoundController.h"

#include "engine/Engine.h"
#include "kit/Sound.h"

namespace game {

SoundController& SoundController::Inst(engine::Engine& engine) {
    return engine.services().get<SoundController>();
}

void SoundController::SoundPlaying(engine::Engine& engine, std::string_view SName) const {
    sound::playGuarded(engine, SName);
}

void SoundController::SoundStop(engine::Engine& engine, std::string_view SName) const {
    sound::stop(engine, SName);
}

}  // namespace game
