#include "flow/SoundSwitches.h"

#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "flow/BgSoundController.h"

namespace game::soundSwitches {

namespace {
// The music is the clip of the one background-music object; every other clip is an effect.
engine::AudioSource* music(engine::Engine& engine) {
    BgSoundController* controller = BgSoundController::Instance(engine);
    if (controller == nullptr || !controller->object().audio) return nullptr;
    return &*controller->object().audio;
}
// The rest scene's lullaby is music too, though no background-music object carries it.
constexpr const char* kLullaby = "Lullaby";
}  // namespace

void install(engine::Engine& engine) {
    engine.audio().setClipGain([&engine](const std::string& clip) {
        const engine::AudioSource* m = music(engine);
        const bool isMusic = (m != nullptr && m->clip == clip) || clip == kLullaby;
        return (isMusic ? musicOn(engine) : soundEffectsOn(engine)) ? 1.0f : 0.0f;
    });
}

bool musicOn(const engine::Engine& engine) {
    return engine.settings().getInt(kMusicOffKey) != 1;
}

bool soundEffectsOn(const engine::Engine& engine) {
    return engine.settings().getInt(kSoundEffectsOffKey) != 1;
}

void setMusicOn(engine::Engine& engine, bool on) {
    engine.settings().setInt(kMusicOffKey, on ? 0 : 1);
    refresh(engine);
}

void refresh(engine::Engine& engine) {
    // The mixer takes a voice's loudness when it starts: the music starts again at the new one.
    if (engine::AudioSource* m = music(engine); m != nullptr && m->isPlaying())
        engine.audio().resend(*m);
}

void setSoundEffectsOn(engine::Engine& engine, bool on) {
    engine.settings().setInt(kSoundEffectsOffKey, on ? 0 : 1);
}

}  // namespace game::soundSwitches
