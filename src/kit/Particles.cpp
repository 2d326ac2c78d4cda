/*
 * Finds a particle system through its object's name and plays or stops it; a missing object or one
 * without a system is passed over silently.
 */
#include "kit/Particles.h"

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"

namespace game::particles {

namespace {
engine::ParticleSystem* systemOf(engine::Engine& engine, std::string_view name) {
    engine::Object* o = engine.find(name);
    return o != nullptr ? o->particles() : nullptr;
}
}  // namespace

void play(engine::Engine& engine, std::string_view name) {
    if (auto* p = systemOf(engine, name)) p->play();
}

void playGuarded(engine::Engine& engine, std::string_view name) {
    // The guard lets callers ask every frame without restarting the burst.
    if (auto* p = systemOf(engine, name); p != nullptr && !p->isPlaying()) p->play();
}

void stop(engine::Engine& engine, std::string_view name) {
    if (auto* p = systemOf(engine, name)) p->stop();
}

}  // namespace game::particles
