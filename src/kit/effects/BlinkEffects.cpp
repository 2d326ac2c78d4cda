/*
 * Switches a sprite between hidden and opaque white in endless routines launched by onStart. One
 * draws a new random length for each spell, while the other keeps a fixed 0.4 s cycle.
 */
#include "kit/effects/BlinkEffects.h"

#include "engine/Engine.h"
#include "engine/Random.h"

namespace game {

namespace {
// Replaces the whole colour, so a tint on the sprite is lost; an object without a sprite is
// skipped.
void setAlpha(engine::Object& object, float alpha) {
    if (object.sprite) object.sprite->color = engine::Color::white(alpha);
}
}  // namespace

void BlinkEffect::onStart() {
    startRoutine(blink());
}

engine::Routine BlinkEffect::blink() {
    for (;;) {
        setAlpha(object(), 0.0f);
        time = engine().random().value();
        co_await engine::wait(time);  // a draw of 0 switches on the next frame
        setAlpha(object(), 1.0f);
        time = engine().random().value();
        co_await engine::wait(time);
    }
}

void ReadyEffect::onStart() {
    startRoutine(blink());
}

engine::Routine ReadyEffect::blink() {
    for (;;) {
        co_await engine::wait(0.2f);
        setAlpha(object(), 1.0f);
        co_await engine::wait(0.2f);
        setAlpha(object(), 0.0f);
    }
}

}  // namespace game
