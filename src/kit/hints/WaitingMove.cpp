#include "kit/hints/WaitingMove.h"

#include <algorithm>

#include "engine/Bounds.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "kit/arrows/HintArrow.h"
#include "kit/drag/AwakeHandles.h"
#include "kit/drag/DragCore.h"
#include "kit/hints/Beckon.h"

namespace game::hints {

namespace {

// An item the child can see and press.
bool pressable(const engine::Object& o) {
    if (o.destroyPending() || !o.collider || !o.collider->enabled) return false;
    // An object without a sprite passes; only a sprite faded to zero alpha rules it out.
    return !o.sprite || o.sprite->color.a > 0.0f;
}

// The first awake handle in scene order whose item waits for a finger.
std::optional<WaitingMove> waitingDrag(engine::Engine& engine) {
    const DragCore* first = nullptr;
    std::optional<DragHint> hint;
    for (const DragCore* handle : AwakeHandles::of(engine).all()) {
        const engine::Object& o = handle->object();
        if (!pressable(o) || (first != nullptr && !engine.world().before(o, first->object())))
            continue;
        if (std::optional<DragHint> h = handle->idleHint()) {
            first = handle;
            hint = h;
        }
    }
    if (!hint) return std::nullopt;
    return WaitingMove{.kind = hint->rubs ? WaitingMove::Kind::Rub : WaitingMove::Kind::Drag,
                       .object = hint->item,
                       .from = hint->from,
                       .to = hint->to,
                       .itemFrom = hint->itemFrom,
                       .itemTo = hint->itemTo,
                       .box = hint->box};
}

float distance(const engine::Aabb& box, engine::Vec2 p) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    return std::max(dx, dy);
}

// Where a finger taps `button` for the arrow aiming at `aim`: at the aim, a little inside the
// button's edge; nothing when the arrow is not near enough to be pointing at it.
std::optional<WaitingMove> tapOn(const engine::Object& button, engine::Vec2 aim, float reach) {
    if (button.destroyPending() || !button.tapButton || !button.tapButton->enabled)
        return std::nullopt;
    const std::optional<engine::Aabb> box = engine::spriteBox(button);
    if (!box || distance(*box, aim) > reach) return std::nullopt;
    constexpr float kInside = 0.2f;
    const auto into = [](float v, float lo, float hi) {
        return lo > hi ? (lo + hi) / 2.0f : std::clamp(v, lo, hi);
    };
    const engine::Vec2 at{into(aim.x, box->min.x + kInside, box->max.x - kInside),
                          into(aim.y, box->min.y + kInside, box->max.y - kInside)};
    return WaitingMove{.kind = WaitingMove::Kind::Tap,
                       .object = button.id(),
                       .from = at,
                       .to = at,
                       .itemFrom = at,
                       .itemTo = at};
}

// A tap step shows the hint arrow over its button; the finger taps the button where the arrow
// points. The button found last is asked first: the world is searched for the nearest button
// only when the arrow has left it.
std::optional<WaitingMove> waitingTap(engine::Engine& engine, const WaitingMove* last) {
    const engine::Object* arrow = engine.find(hint::kArrow);
    if (arrow == nullptr || !arrow->sprite || arrow->sprite->color.a <= 0.0f) return std::nullopt;
    const engine::Vec3 a = arrow->position();
    const engine::Vec2 aim{a.x, a.y};
    if (last != nullptr && last->kind == WaitingMove::Kind::Tap)
        if (const engine::Object* button = engine.world().resolve(last->object);
            button != nullptr && button->activeInHierarchy())
            if (std::optional<WaitingMove> same = tapOn(*button, aim, kArrowReach)) return same;
    std::optional<WaitingMove> found;
    float nearest = kArrowReach;
    engine.world().forEachActive([&](engine::Object& o) {
        if (std::optional<WaitingMove> tap = tapOn(o, aim, nearest)) {
            nearest = distance(*engine::spriteBox(o), aim);
            found = tap;
        }
    });
    return found;
}

// A button that calls the child (the level to play next, the intro's "Next"): tapped in its
// middle; nothing when it does not call.
std::optional<WaitingMove> tapToCome(const engine::Object& o) {
    if (o.destroyPending()) return std::nullopt;
    const Beckon* calling = o.behaviour<Beckon>();
    if (calling == nullptr || !calling->isActiveAndEnabled()) return std::nullopt;
    const engine::Vec3 p = engine::pressPoint(o);
    const engine::Vec2 at{p.x, p.y};
    return WaitingMove{.kind = WaitingMove::Kind::Tap,
                       .object = o.id(),
                       .from = at,
                       .to = at,
                       .itemFrom = at,
                       .itemTo = at};
}

// The first button that calls; the one of `last` is asked first, so the world is searched only
// when a new one begins to call.
std::optional<WaitingMove> beckoning(engine::Engine& engine, const WaitingMove* last) {
    if (last != nullptr && last->kind == WaitingMove::Kind::Tap)
        if (const engine::Object* kept = engine.world().resolve(last->object);
            kept != nullptr && kept->activeInHierarchy())
            if (std::optional<WaitingMove> same = tapToCome(*kept)) return same;
    std::optional<WaitingMove> found;
    engine.world().forEachActive([&](engine::Object& o) {
        if (!found) found = tapToCome(o);
    });
    return found;
}

}  // namespace

std::optional<WaitingMove> waitingMove(engine::Engine& engine, const WaitingMove* last) {
    if (std::optional<WaitingMove> drag = waitingDrag(engine)) return drag;
    if (std::optional<WaitingMove> tap = waitingTap(engine, last)) return tap;
    return beckoning(engine, last);
}

}  // namespace game::hints
