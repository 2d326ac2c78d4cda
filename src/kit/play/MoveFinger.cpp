#include "kit/play/MoveFinger.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/World.h"
#include "kit/drag/DragCore.h"

namespace game {

namespace {
using Kind = hints::WaitingMove::Kind;
using Type = engine::PointerEvent::Type;

float smooth(float s) {
    return s * s * (3.0f - 2.0f * s);
}

float length(engine::Vec2 d) {
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// The drag handle still waiting on the item the finger holds: gone once its drop or its job
// is done (the level takes it away, or the item).
const DragCore* heldHandle(engine::Engine& engine, engine::ObjectId item) {
    engine::Object* o = engine.world().resolve(item);
    if (o == nullptr || o->destroyPending() || !o->activeInHierarchy()) return nullptr;
    const DragCore* found = nullptr;
    o->forEachBehaviour([&found](engine::Behaviour* b) {
        if (const auto* h = dynamic_cast<const DragCore*>(b);
            h != nullptr && h->isActiveAndEnabled())
            found = h;
    });
    return found;
}
}  // namespace

void MoveFinger::push(engine::Engine& engine, int type, engine::Vec2 at) {
    at_ = at;
    const engine::Vec3 s = engine.camera().worldToScreen({at.x, at.y, 0.0f});
    engine.pointer().push({static_cast<Type>(type), {s.x, s.y}});
}

bool MoveFinger::play(engine::Engine& engine, const hints::WaitingMove& move) {
    if (busy()) return false;
    move_ = move;
    elapsed_ = 0.0;
    push(engine, static_cast<int>(Type::Down), move.from);
    if (move.kind == Kind::Tap) {
        phase_ = Phase::Lift;
        return true;
    }
    const double glide = length({move.to.x - move.from.x, move.to.y - move.from.y}) * kGlidePerUnit;
    glide_ = std::clamp(glide, kShortestGlide, kLongestGlide);
    phase_ = Phase::Glide;
    return true;
}

bool MoveFinger::tap(engine::Engine& engine, const engine::Object& button) {
    const engine::Vec3 p = engine::pressPoint(button);
    return play(engine,
                {.kind = Kind::Tap, .object = button.id(), .from = {p.x, p.y}, .to = {p.x, p.y}});
}

void MoveFinger::lift(engine::Engine& engine) {
    push(engine, static_cast<int>(Type::Up), at_);
    phase_ = Phase::Idle;
}

void MoveFinger::step(engine::Engine& engine) {
    const double dt = engine.time().deltaTime();
    switch (phase_) {
        case Phase::Idle:
            return;
        case Phase::Lift:
            return lift(engine);  // a tap: the press had its frame
        case Phase::Glide: {
            elapsed_ += dt;
            const float s = smooth(static_cast<float>(std::min(1.0, elapsed_ / glide_)));
            push(engine, static_cast<int>(Type::Move),
                 {move_.from.x + (move_.to.x - move_.from.x) * s,
                  move_.from.y + (move_.to.y - move_.from.y) * s});
            if (elapsed_ < glide_) return;
            elapsed_ = 0.0;
            phase_ = move_.kind == Kind::Rub ? Phase::Rub : Phase::Hold;
            return;
        }
        case Phase::Hold:
            return lift(engine);  // the last step of the glide had its drop test
        case Phase::Rub:
            return rub(engine, dt);
    }
}

// To and fro over the tool's spot, following the spot the job needs next, until the handle
// is gone (the job is done) or the longest rub has passed.
void MoveFinger::rub(engine::Engine& engine, double dt) {
    elapsed_ += dt;
    const DragCore* handle = heldHandle(engine, move_.object);
    const std::optional<DragHint> next = handle != nullptr ? handle->nextMove() : std::nullopt;
    if (!next || elapsed_ > kLongestRub) return lift(engine);
    const float sway =
        kRubReach *
        static_cast<float>(std::sin(2.0 * std::numbers::pi * kRubsPerSecond * elapsed_));
    const engine::Vec2 want{next->to.x + sway, next->to.y};
    const engine::Vec2 d{want.x - at_.x, want.y - at_.y};
    const float far = length(d);
    const float most = kRubFollow * static_cast<float>(dt);
    const float s = far > most ? most / far : 1.0f;
    push(engine, static_cast<int>(Type::Move), {at_.x + d.x * s, at_.y + d.y * s});
}

}  // namespace game
