/*
 * Finds an audio source through its object's name and plays or stops it; a missing object or one
 * without a source is passed over silently.
 */
#include "kit/Sound.h"

#include "engine/Engine.h"

namespace game::sound {

namespace {
engine::AudioSource* sourceOf(engine::Engine& engine, std::string_view name) {
    engine::Object* o = engine.find(name);
    return o != nullptr && o->audio ? &*o->audio : nullptr;
}
}  // namespace

void play(engine::Engine& engine, std::string_view name) {
    if (auto* s = sourceOf(engine, name)) s->play();
}

void playGuarded(engine::Engine& engine, std::string_view name) {
    // Asking again while the clip plays leaves it running instead of starting it over.
    if (auto* s = sourceOf(engine, name); s != nullptr && !s->isPlaying()) s->play();
}

void stop(engine::Engine& engine, std::string_view name) {
    if (auto* s = sourceOf(engine, name); s != nullptr && s->isPlaying()) s->stop();
}

}  // namespace game::sound
