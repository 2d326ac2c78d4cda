#include "kit/effects/SpinEffects.h"

#include "engine/Engine.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"
#include "kit/Motion.h"

namespace game {

namespace {
// Turns the object by `kick` degrees about z, then tweens z to `to` at `speed` degrees a second.
void spin(engine::Engine& engine, engine::Object& object, float kick, float to, float speed,
          engine::Loop loop) {
    engine::Vec3 r = object.localRotation();
    r.z += kick;
    object.setLocalRotation(r);
    engine.tweens().rotate(object, {.to = {0.0f, 0.0f, to},
                                    .speed = speed,
                                    .ease = engine::Ease::Linear,
                                    .loop = loop,
                                    .axes = engine::Axes::Z});
}
}  // namespace

void ButtonEffect::onStart() {
    // With less motion a third of the rock at a third of the speed: the same beat.
    const float rock = motion::ornament(engine(), 5.0f);
    spin(engine(), object(), rock, -rock, motion::ornament(engine(), 45.0f),
         engine::Loop::PingPong);
}

// Spinning decorations (the finale's sunburst) keep still with less motion.
void LoopRotate::onStart() {
    if (motion::lessMotion(engine())) return;
    spin(engine(), object(), 0.0f, -1080.0f, 45.0f, engine::Loop::Loop);
}

void Rotation::onStart() {
    if (motion::lessMotion(engine())) return;
    spin(engine(), object(), 5.0f, -15000.0f, 20.0f, engine::Loop::None);
}

}  // namespace game
