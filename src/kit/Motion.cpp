/*
 * Decides whether the engine runs with calm motion and scales ornaments to match. A stored switch
 * outranks the system's wish, which install keeps among the engine's services so that a later
 * refresh can fall back on it.
 */
#include "kit/Motion.h"

#include "engine/Engine.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"

namespace game::motion {

namespace {
// What the system asked for at start, for when no grown-up has chosen.
struct SystemWish {
    bool lessMotion = false;
};
}  // namespace

void install(engine::Engine& engine, bool systemPrefersLess) {
    engine.services().get<SystemWish>().lessMotion = systemPrefersLess;
    refresh(engine);
}

void refresh(engine::Engine& engine) {
    const engine::SettingsStore& settings = engine.settings();
    // A stored 0 differs from no key: it keeps full motion even where the system asks for less.
    const bool set = settings.hasKey(kLessMotionKey);
    engine.setCalmMotion(set ? settings.getInt(kLessMotionKey) == 1
                             : engine.services().get<SystemWish>().lessMotion);
}

bool lessMotion(const engine::Engine& engine) {
    return engine.calmMotion();
}

void setLessMotion(engine::Engine& engine, bool on) {
    engine.settings().setInt(kLessMotionKey, on ? 1 : 0);
    engine.setCalmMotion(on);
}

float ornament(const engine::Engine& engine, float amount) {
    return engine.calmMotion() ? amount * kOrnamentShare : amount;
}

}  // namespace game::motion
