#include "kit/arrows/ArrowEffects.h"

#include "engine/Engine.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::Ease;
using engine::Loop;
using engine::Space;

namespace {
constexpr float kBob = 0.2f;
constexpr float kLegSeconds = 0.5f;

// Swings the object from where it is by (dx, dy) and back, endlessly, in world space.
void bob(engine::Engine& engine, engine::Object& object, float dx, float dy) {
    const engine::Vec3 p = object.position();
    engine.tweens().move(object, {.to = {p.x + dx, p.y + dy, 0.0f},
                                  .time = kLegSeconds,
                                  .ease = Ease::EaseOutSine,
                                  .loop = Loop::PingPong,
                                  .space = Space::World});
}
}  // namespace

void DownArrowEffect::onStart() {
    bob(engine(), object(), 0.0f, -kBob);
}

void LeftArrowEffect::onStart() {
    bob(engine(), object(), kBob, 0.0f);
}

void ArrowEffect::onStart() {
    const engine::Vec3 s = object().localScale();
    engine().tweens().scale(object(), {.to = {0.98f, s.y, s.z},
                                       .speed = 0.1f,
                                       .ease = Ease::Linear,
                                       .loop = Loop::PingPong,
                                       .axes = engine::Axes::X});
}

}  // namespace game
