/*
 * Drives an object's position, rotation, scale or image fill along an eased path, or shakes it.
 * The constructors settle the channel, axes and number of legs, and begin() reads the starting
 * value and fixes the duration, either at once or when the delay has run out. From then on step()
 * turns ticks into a leg and its progress, update() turns progress into a value, and write() sets
 * it on the object. finish() writes the end value before marking the tween ended, after which
 * step() does nothing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Object.h"

namespace engine {

namespace {
// The y tremble runs at an unrelated rate so that a shake does not trace a straight line.
constexpr double kShakeYRatio = 1.37;

int legsOf(Loop loop, int loopCount) {
    // Without a loop the count is ignored. With one, a negative count means endless and 0 is
    // raised to 1, so at least one leg runs.
    if (loop == Loop::None) return 1;
    return loopCount < 0 ? -1 : std::max(1, loopCount);
}

// An amount of (5, 0, 0) gives the X axis alone, so write() leaves y and z to others.
Axes nonZeroAxes(Vec3 v) {
    auto axes = static_cast<Axes>(0);
    if (v.x != 0.0f) axes = axes | Axes::X;
    if (v.y != 0.0f) axes = axes | Axes::Y;
    if (v.z != 0.0f) axes = axes | Axes::Z;
    return axes;
}

Vec3 masked(Vec3 v, Axes axes) {
    return {hasAxis(axes, Axes::X) ? v.x : 0.0f, hasAxis(axes, Axes::Y) ? v.y : 0.0f,
            hasAxis(axes, Axes::Z) ? v.z : 0.0f};
}

ObjectId receiver(Object* target, const Object& tweened) {
    // Without a target of its own, the completion goes to the tweened object.
    return target != nullptr ? target->id() : tweened.id();
}
}  // namespace

Tween::Channel Tween::channelOf(Kind kind) {
    switch (kind) {
        case Kind::Move:
            return Channel::Position;
        case Kind::Rotate:
            return Channel::Rotation;
        case Kind::Scale:
            return Channel::Scale;
    }
    return Channel::Position;
}

// Scale is read and written locally, whatever space was asked for. Without a delay the starting
// value is taken here; with one it is taken when the delay ends, so changes made to the object
// meanwhile count.
Tween::Tween(Kind kind, const Object& object, const TweenArgs& args, bool calm)
    : channel_(channelOf(kind)),
      space_(kind == Kind::Scale ? Space::Local : args.space),
      axes_(args.axes),
      loop_(args.loop),
      ease_(easeFunction(calm ? calmEase(args.ease) : args.ease)),
      object_(object.id()),
      to_(args.to),
      time_(std::max(0.0f, args.time)),
      speed_(std::max(0.0f, args.speed)),
      delayLeft_(toTicks(args.delay)),
      legs_(legsOf(args.loop, args.loopCount)),
      completion_{args.onComplete, receiver(args.onCompleteTarget, object), {}} {
    if (delayLeft_ <= 0) begin(object);
}

// Calm motion shortens the reach and keeps the ease, which shapes only the fade of a shake: an
// amount of 0.3 trembles by 0.1. The space stays local.
Tween::Tween(const Object& object, const ShakeArgs& args, bool calm)
    : channel_(args.of == ShakeOf::Position ? Channel::Position : Channel::Rotation),
      shake_(true),
      axes_(nonZeroAxes(args.amount)),
      loop_(args.loop),
      ease_(easeFunction(args.ease)),
      object_(object.id()),
      to_(args.amount * (calm ? kCalmReach : 1.0f)),
      time_(std::max(0.0f, args.time)),
      frequency_(args.frequency),
      delayLeft_(toTicks(args.delay)),
      legs_(legsOf(args.loop, args.loopCount)),
      completion_{args.onComplete, receiver(args.onCompleteTarget, object), {}} {
    if (delayLeft_ <= 0) begin(object);
}

// The fill is a single number carried in x, hence the X axis. With the default loop and legs it
// runs one leg, and its completion is a callback without a method name.
Tween::Tween(const Object& object, FillArgs args)
    : channel_(Channel::Fill),
      axes_(Axes::X),
      ease_(easeFunction(args.ease)),
      object_(object.id()),
      to_{args.to, 0.0f, 0.0f},
      time_(std::max(0.0f, args.time)),
      delayLeft_(toTicks(args.delay)),
      completion_{{}, object.id(), std::move(args.onComplete)} {
    if (delayLeft_ <= 0) begin(object);
}

void Tween::begin(const Object& object) {
    begun_ = true;
    from_ = read(object);
    // A speed above 0 overrides the time, and the distance counts driven axes only. From the
    // origin to (3, 4, 10) on X and Y at speed 2, the length is 5 and the tween takes 2.5 seconds.
    duration_ = toTicks(speed_ > 0.0f ? masked(to_ - from_, axes_).length() / speed_ : time_);
}

bool Tween::step(Object& object, Ticks ticks) {
    if (ended_ || paused_) return false;
    // Negative ticks count as none, so the tween never runs backwards.
    Ticks dt = std::max<Ticks>(0, ticks);
    if (!begun_) {
        if (delayLeft_ > dt) {
            delayLeft_ -= dt;
            return false;
        }
        // With 10 ticks of delay left and a frame of 16, the first leg starts with 6.
        dt -= delayLeft_;  // the part of the frame after the delay
        delayLeft_ = 0;
        begin(object);
    }
    // This also keeps the division below from dividing by zero.
    if (duration_ <= 0) {
        finish(object);  // nothing to animate, and a loop of no length would never end
        return true;
    }
    elapsed_ += dt;
    // One long frame can pass several turning points: with a duration of 100 and 250 ticks
    // elapsed, the leg moves on by 2 and 50 ticks stay for the new one.
    const Ticks turns = elapsed_ / duration_;
    if (turns >= 1) {
        if (legs_ >= 0 && leg_ + turns >= legs_) {
            finish(object);
            return true;
        }
        // update() asks only whether the leg is odd, so an endless tween can keep 0 or 1 and its
        // count never overflows.
        leg_ = static_cast<int>(legs_ >= 0 ? leg_ + turns : (leg_ + turns) % 2);
        elapsed_ -= turns * duration_;
    }
    update(object,
           static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(duration_)));
    return false;
}

void Tween::finish(Object& object) {
    // A long frame can end the tween before leg_ has reached the last leg. The last leg decides
    // the end value: a ping-pong of 2 legs ends back at from_.
    if (legs_ >= 0) leg_ = legs_ - 1;
    update(object, 1.0f);
    ended_ = true;
}

void Tween::update(Object& object, float t) {
    const bool back = loop_ == Loop::PingPong && leg_ % 2 == 1;
    if (shake_) {
        // A leg run backwards fades in again, so the tremble never jumps at a turning point.
        const float u = back ? 1.0f - t : t;
        // The phase follows u, not the time elapsed, so a leg run backwards retraces the same
        // tremble.
        const double seconds = u * toSeconds(duration_);
        const double phase = 2.0 * std::numbers::pi * frequency_ * seconds;
        // The tremble is at full strength at u = 0 and dies away as the ease nears 1.
        const float fade = 1.0f - ease_(u);
        const Vec3 wave{static_cast<float>(std::sin(phase)),
                        static_cast<float>(std::sin(phase * kShakeYRatio)),
                        static_cast<float>(std::sin(phase))};
        // The offset is added to the stored start, not to the current value, so a shake does not
        // drift.
        write(object, from_ + to_.scaled(wave) * fade);
        return;
    }
    const float e = ease_(t);
    const Vec3 from = back ? to_ : from_, to = back ? from_ : to_;
    // A leg that has run its course rests exactly where it was going, not a rounding off it.
    write(object, e == 1.0f ? to : lerp(from, to, e));
}

Vec3 Tween::read(const Object& object) const {
    const bool world = space_ == Space::World;
    switch (channel_) {
        case Channel::Position:
            return world ? object.position() : object.localPosition();
        case Channel::Rotation:
            return world ? object.rotation() : object.localRotation();
        case Channel::Scale:
            return object.localScale();
        case Channel::Fill:
            // An object without an image reads as 0, and write() then leaves it alone.
            return {object.image ? object.image->fill : 0.0f, 0.0f, 0.0f};
    }
    return {};
}

void Tween::write(Object& object, Vec3 value) const {
    // Only the driven axes change; the others keep whatever the game or another tween set.
    Vec3 v = read(object);
    if (hasAxis(axes_, Axes::X)) v.x = value.x;
    if (hasAxis(axes_, Axes::Y)) v.y = value.y;
    if (hasAxis(axes_, Axes::Z)) v.z = value.z;
    const bool world = space_ == Space::World;
    switch (channel_) {
        case Channel::Position:
            if (world) {
                object.setPosition(v);
            } else {
                object.setLocalPosition(v);
            }
            break;
        case Channel::Rotation:
            if (world) {
                object.setRotation(v);
            } else {
                object.setLocalRotation(v);
            }
            break;
        case Channel::Scale:
            object.setLocalScale(v);
            break;
        case Channel::Fill:
            if (object.image) object.image->fill = v.x;
            break;
    }
}

}  // namespace engine
