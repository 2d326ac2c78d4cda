#include "kit/effects/SlideEffect.h"

#include "engine/Engine.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
// The destination and axis of a turn to `angle` about the axis named "x", "y" or "z".
engine::TweenArgs turnAbout(const std::string& axis, float angle, engine::Vec3 from) {
    engine::TweenArgs args;
    args.to = from;
    if (axis == "x") {
        args.to.x = angle;
        args.axes = engine::Axes::X;
    } else if (axis == "y") {
        args.to.y = angle;
        args.axes = engine::Axes::Y;
    } else {
        args.to.z = angle;
        args.axes = engine::Axes::Z;
    }
    return args;
}
}  // namespace

bool& SlideEffect::isSlideEffectDone(engine::Engine& engine) {
    return engine.services().get<Shared>().done;
}

engine::Routine SlideEffect::slideEffect(float angle, float time, float speed, std::string axis) {
    isSlideEffectDone(engine()) = false;
    co_await engine::wait(0.5f);
    engine::TweenArgs args = turnAbout(axis, angle, object().rotation());
    args.time = time;
    args.speed = speed;
    args.onComplete = *methodName(&SlideEffect::rotateDone);
    engine().tweens().rotate(object(), args);
    co_await engine::wait(time);
    // A turn of `time` seconds ends in this very frame, after the routines; one frame more lets
    // its completion reach this effect before it goes.
    co_await engine::wait(0.0f);
    object().removeBehaviour(*this);
}

void SlideEffect::rotateDone() {
    isSlideEffectDone(engine()) = true;
}

const engine::MethodTable& SlideEffect::methods() const {
    static const engine::MethodTable table{SK_METHOD(SlideEffect, rotateDone)};
    return table;
}

}  // namespace game
