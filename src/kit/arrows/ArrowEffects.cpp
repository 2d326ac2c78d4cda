#include "kit/arrows/ArrowEffects.h"

#include "engine/Engine.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"
#include "kit/Motion.h"

namespace game {

using engine::Ease;
using engine::Loop;
using engine::Space;

namespace {
constexpr float kBob = 0.2f;
constexpr float kLegSeconds = 0.5f;

// Swings the object from where it is by (dx, dy) and back, endlessly, in world space.
void bob(engine::Engine& engine, engine::Object& object, float dx, float dy) {
    // The end point is fixed once, from the position at this moment: an arrow at y 3 dips to 2.8.
    // The target depth is 0 whatever p.z is.
    const engine::Vec3 p = object.position();
    engine.tweens().move(object, {.to = {p.x + dx, p.y + dy, 0.0f},
                                  .time = kLegSeconds,
                                  .ease = Ease::EaseOutSine,
                                  .loop = Loop::PingPong,
                                  .space = Space::World});
}
}  // namespace

void DownArrowEffect::onStart() {
    bob(engine(), object(), 0.0f, -motion::ornament(engine(), kBob));
}

void LeftArrowEffect::onStart() {
    bob(engine(), object(), motion::ornament(engine(), kBob), 0.0f);
}

void ArrowEffect::onStart() {
    const engine::Vec3 s = object().localScale();
    // With less motion a third of the squeeze, at a third of the speed: the same beat.
    engine().tweens().scale(object(),
                            {.to = {s.x + motion::ornament(engine(), 0.98f - s.x), s.y, s.z},
                             .speed = motion::ornament(engine(), 0.1f),
                             .ease = Ease::Linear,
                             .loop = Loop::PingPong,
                             .axes = engine::Axes::X});
}

}  // namespace game
