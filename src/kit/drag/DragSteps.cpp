/*
 * Carries out the moves of a drag for DragCore, which keeps the state between calls. The offset
 * taken at press is passed back into every follow step, so the item keeps its place under the
 * finger. A lift is undone by putBack with the same style, so tweens paused by one are resumed by
 * the other.
 */
#include "kit/drag/DragSteps.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/tween/Tweens.h"
#include "kit/Sound.h"
#include "kit/arrows/HintArrow.h"

namespace game::drag {

engine::Vec3 pointerWorld(engine::Engine& engine, engine::Vec3 screenPoint) {
    const engine::Vec2 s = engine.pointer().screenPosition();
    return engine.camera().screenToWorld({s.x, s.y, screenPoint.z});
}

engine::Vec3 grabOffset(engine::Engine& engine, const engine::Object& object,
                        engine::Vec3 screenPoint) {
    return object.position() - pointerWorld(engine, screenPoint);
}

void follow(engine::Engine& engine, engine::Object& object, engine::Vec3 offset,
            engine::Vec3 screenPoint, float z) {
    // With the item at x 3 and the press at 2.5 the offset is 0.5; a finger moved to 4 puts the
    // item at 4.5.
    const engine::Vec3 p = pointerWorld(engine, screenPoint) + offset;
    object.setPosition({p.x, p.y, z});  // the conversion's depth is not wanted
}

void setSortingOrder(engine::Object& object, int order) {
    if (object.sprite) object.sprite->sortingOrder = order;
}

void lift(engine::Engine& engine, engine::Object& object, const DragStyle& style,
          engine::Vec2 target) {
    if (style.pointsArrow) hint::pointDown(engine, target.x, target.y);
    setSortingOrder(object, style.heldSortingOrder);
    if (style.pointsArrow) hint::show(engine);
    if (!style.pressSound.empty()) sound::play(engine, style.pressSound);
    if (style.pausesTweens) engine.tweens().pause(object);
}

engine::TweenId putBack(engine::Engine& engine, engine::Object& object, const DragStyle& style,
                        engine::Vec3 start, int startOrder) {
    setSortingOrder(object, startOrder);
    hint::hide(engine, style.hiddenArrow);
    if (style.pausesTweens) engine.tweens().resume(object);
    // A press and a lift in place (a tap on the item) has nowhere to glide from.
    constexpr float kAlreadyHome = 0.05f;
    const engine::Vec3 d = object.position() - start;
    // Both distances must be under 0.05, and depth is not compared: the item is still at its held
    // depth, which the line below sets back.
    if (std::abs(d.x) < kAlreadyHome && std::abs(d.y) < kAlreadyHome) {
        object.setPosition(start);
        // An empty id, as no glide was started; DragCore keeps the returned id to tell whether the
        // item is still on its way home.
        return {};
    }
    sound::play(engine, kGlideHomeSound);
    return engine.tweens().move(
        object, {.to = start, .time = kGlideHome, .ease = engine::Ease::EaseOutSine});
}

}  // namespace game::drag
