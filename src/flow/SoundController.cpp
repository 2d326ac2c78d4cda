#include "flow/SoundController.h"

#include "kit/Sound.h"

namespace game {

SoundController& SoundController::Inst() {
    if (inst == nullptr) inst = new SoundController();  // lives to the end of the process
    return *inst;
}

void SoundController::SoundPlaying(engine::Engine& engine, std::string_view SName) const {
    sound::playGuarded(engine, SName);
}

void SoundController::SoundStop(engine::Engine& engine, std::string_view SName) const {
    sound::stop(engine, SName);
}

}  // namespace game
