/*
 * Each frame, while the ring's alpha is above zero, this asks which move waits and fits the ring's
 * sprite around that item's box. With no drag or rub waiting, or no box, the ring stays where it
 * was last put.
 */
#include "kit/hints/RingAround.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Bounds.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "kit/Motion.h"
#include "kit/hints/WaitingMove.h"

namespace game {

namespace {
constexpr double kBreathsPerSecond = 1.2;
constexpr float kBreath = 0.06f;  // of its size, each way
}  // namespace

void RingAround::onStart() {
    since_ = engine().time().ticks();
}

void RingAround::onUpdate() {
    engine::Object& ring = object();
    if (!ring.sprite || ring.sprite->color.a <= 0.0f) return;  // hidden: nothing to follow
    const std::optional<hints::WaitingMove> move = hints::waitingMove(engine());
    if (!move || move->kind == hints::WaitingMove::Kind::Tap) return;
    const engine::Object* item = engine().world().resolve(move->object);
    const std::optional<engine::Aabb> box =
        item != nullptr ? engine::spriteBox(*item) : std::nullopt;
    if (!box) return;
    // The longer side sets both dimensions, so the ring stays round: an item 1.0 by 0.6 gets 1.0 +
    // 2 * 0.22 = 1.44 each way.
    const float size = std::max(box->max.x - box->min.x, box->max.y - box->min.y) + 2 * kMargin;
    const double t = engine::toSeconds(engine().time().ticks() - since_);
    const float breath =
        1.0f + motion::ornament(engine(), kBreath) *
                   static_cast<float>(std::sin(2.0 * std::numbers::pi * kBreathsPerSecond * t));
    ring.setPosition(
        {(box->min.x + box->max.x) / 2, (box->min.y + box->max.y) / 2, ring.position().z});
    ring.sprite->pivot = {0.5f, 0.5f};
    ring.sprite->size = {size, size};
    const engine::Vec3 s = ring.localScale();
    // Overwrites the x and y scale instead of multiplying them, so the breathing never builds up
    // from frame to frame.
    ring.setLocalScale({breath, breath, s.z});
}

}  // namespace game
