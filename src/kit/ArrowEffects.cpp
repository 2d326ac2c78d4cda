/*
 * Gives arrows their idle motion by starting one back-and-forth tween in onStart, with no
 * per-frame work of their own. The two bobbing arrows read their world position once, at the
 * start, so their path stays tied to that spot. The third changes its width instead of its place.
 */
#include "kit/ArrowEffects.h"

#include "engine/Engine.h"

namespace game {

using engine::Ease;
using engine::Loop;
using engine::Space;

namespace {
constexpr float kBob = 0.2f;
constexpr float kLegSeconds = 0.5f;
}  // namespace

void DownArrowEffect::onStart() {
    const engine::Vec3 p = object().position();
    engine().tweens().move(object(), {.to = {p.x, p.y - kBob, 0.0f},
                                      .time = kLegSeconds,
                                      .ease = Ease::EaseOutSine,
                                      .loop = Loop::PingPong,
                                      .space = Space::World});
}

void LeftArrowEffect::onStart() {
    // The bob goes towards larger x: from x = 1 it runs to 1.2 and back, aiming at depth 0.
    const engine::Vec3 p = object().position();
    engine().tweens().move(object(), {.to = {p.x + kBob, p.y, 0.0f},
                                      .time = kLegSeconds,
                                      .ease = Ease::EaseOutSine,
                                      .loop = Loop::PingPong,
                                      .space = Space::World});
}

void ArrowEffect::onStart() {
    // The target is an absolute x scale of 0.98, not a share of the present one.
    const engine::Vec3 s = object().localScale();
    engine().tweens().scale(object(), {.to = {0.98f, s.y, s.z},
                                       .speed = 0.1f,
                                       .ease = Ease::Linear,
                                       .loop = Loop::PingPong,
                                       .axes = engine::Axes::X});
}

}  // namespace game
