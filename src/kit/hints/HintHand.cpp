#include "kit/hints/HintHand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "kit/Sound.h"
#include "kit/drag/DragCore.h"

namespace game {

namespace {
using Kind = hints::WaitingMove::Kind;

// One showing, in seconds: the hand fades in over the item, presses, glides, rubs (for a chore
// that is rubbed), lifts and fades; then it rests unseen before the next showing.
constexpr double kAppear = 0.3;
constexpr double kPress = 0.2;
constexpr double kGlide = 1.2;
constexpr double kRub = 0.8;
constexpr double kLift = 0.3;
constexpr double kRest = 1.5;
// A tap step: two taps on the button.
constexpr double kTap = 0.15;
constexpr int kTaps = 2;

constexpr float kPressed = 0.85f;  // the hand's scale while the finger is down
constexpr float kRubReach = 0.25f;
constexpr int kRubs = 2;

double motion(const hints::WaitingMove& move) {
    if (move.kind == Kind::Tap) return kAppear + 2 * kTap * kTaps + kLift;
    return kAppear + kPress + kGlide + (move.kind == Kind::Rub ? kRub : 0.0) + kLift;
}

float share(double t, double from, double length) {
    return static_cast<float>(std::clamp((t - from) / length, 0.0, 1.0));
}

float smooth(float s) {
    return s * s * (3.0f - 2.0f * s);
}

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float s) {
    return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
}

HintHand::Pose tapPose(const hints::WaitingMove& move, double t) {
    HintHand::Pose p{.at = move.from, .alpha = share(t, 0.0, kAppear)};
    const double taps = t - kAppear;
    if (taps >= 0.0 && taps < 2 * kTap * kTaps)
        p.scale = static_cast<int>(taps / kTap) % 2 == 0 ? kPressed : 1.0f;
    const double lift = kAppear + 2 * kTap * kTaps;
    if (t >= lift) p.alpha = 1.0f - share(t, lift, kLift);
    return p;
}

HintHand::Pose dragPose(const hints::WaitingMove& move, double t) {
    HintHand::Pose p{.at = move.from, .alpha = share(t, 0.0, kAppear)};
    const double glide = kAppear + kPress;
    const double rub = glide + kGlide;
    const double lift = rub + (move.kind == Kind::Rub ? kRub : 0.0);
    p.scale = 1.0f - (1.0f - kPressed) * share(t, kAppear, kPress);
    p.at = lerp(move.from, move.to, smooth(share(t, glide, kGlide)));
    if (move.kind == Kind::Rub && t >= rub && t < lift) {
        const double turns = kRubs * (t - rub) / kRub;
        p.at.x += kRubReach * static_cast<float>(std::sin(2.0 * std::numbers::pi * turns));
    }
    if (t >= lift) {
        p.scale = kPressed + (1.0f - kPressed) * share(t, lift, kLift);
        p.alpha = 1.0f - share(t, lift, kLift);
    }
    return p;
}
}  // namespace

bool HintHand::moving(const hints::WaitingMove& move, double seconds) {
    return std::fmod(seconds, period(move)) < motion(move);
}

double HintHand::period(const hints::WaitingMove& move) {
    return motion(move) + kRest;
}

HintHand::Pose HintHand::pose(const hints::WaitingMove& move, double seconds) {
    if (!moving(move, seconds)) return {.at = move.to, .alpha = 0.0f};
    const double t = std::fmod(seconds, period(move));
    return move.kind == Kind::Tap ? tapPose(move, t) : dragPose(move, t);
}

void HintHand::onStart() {
    idleSince_ = engine().time().ticks();
    engine::Object& copy = engine().world().create(kCopy);
    copy.sprite = engine::SpriteRenderer{.color = engine::Color::white(0.0f)};
    copy_ = copy.id();
    hide();
}

void HintHand::onUpdate() {
    const engine::Ticks now = engine().time().ticks();
    const engine::Pointer& pointer = engine().pointer();
    urged_ = answerTries(pointer) || urged_;
    if (busy(pointer)) {
        idleSince_ = now;  // the child is at work: wait for another quiet spell
        return hide();
    }
    const std::optional<hints::WaitingMove> move =
        hints::waitingMove(engine(), waiting_ ? &*waiting_ : nullptr);
    // A new step gives the child time to find it alone. The same item waiting on keeps the
    // clock, and its move is taken afresh only between showings (a pulsing item's press point
    // and the bobbing arrow stir a little from frame to frame).
    const bool sameStep =
        move && waiting_ && move->object == waiting_->object && move->kind == waiting_->kind;
    if (!sameStep) {
        idleSince_ = now;
        misses_ = strays_ = 0;
    }
    if (urged_ && move) {
        // A child who keeps trying is shown the move now, from its beginning.
        urged_ = false;
        idleSince_ = now - engine::toTicks(kIdleSeconds);
        waiting_ = move;
    }
    const double shownFor = engine::toSeconds(now - idleSince_) - kIdleSeconds;
    if (!sameStep || shownFor < 0.0 || !moving(*waiting_, shownFor)) waiting_ = move;
    if (!waiting_ || shownFor < 0.0) return hide();
    show(pose(*waiting_, shownFor), *waiting_);
}

bool HintHand::answerTries(const engine::Pointer& pointer) {
    bool urged = false;
    if (pointer.pressedThisFrame()) {
        engine::Object* hit = pointer.lastPressed();
        if (pointer.lastPressAnswered()) {
            strays_ = 0;
        } else if (hit != nullptr && hit->sprite && hit->sprite->color.a > 0.0f && hit->collider &&
                   !hit->collider->is2D) {
            wiggle(*hit);  // an item, but not the one whose turn it is
            urged = true;
        } else if (++strays_ >= kStrays) {
            strays_ = 0;
            urged = true;
        }
    }
    if (pointer.releasedThisFrame()) {
        const engine::Object* let = pointer.lastPressed();
        const DragCore* handle = let != nullptr ? let->behaviour<DragCore>() : nullptr;
        if (handle != nullptr && handle->missedLastHold() && ++misses_ >= kMisses) {
            misses_ = 0;
            urged = true;
        }
    }
    return urged;
}

bool HintHand::busy(const engine::Pointer& pointer) const {
    if (!pointer.isDown() && !pointer.pressedThisFrame()) return false;
    // A finger resting on the wall, or on an item out of its turn, is not at work.
    return pointer.lastPressAnswered();
}

void HintHand::wiggle(engine::Object& item) {
    constexpr float kDegrees = 9.0f;
    constexpr float kSeconds = 0.45f;
    constexpr float kPerSecond = 7.0f;
    engine::Tweens& tweens = engine().tweens();
    // Pressed again while it wiggles: it starts again from where it rests.
    if (wiggled_ == item.id() && tweens.isRunning(wiggle_)) {
        tweens.stop(wiggle_);
        item.setLocalRotation(wiggleRest_);
    }
    wiggled_ = item.id();
    wiggleRest_ = item.localRotation();
    wiggle_ = tweens.shake(item, {.amount = {0.0f, 0.0f, kDegrees},
                                  .time = kSeconds,
                                  .frequency = kPerSecond,
                                  .of = engine::ShakeOf::Rotation});
    sound::play(engine(), kWiggleSound);
}

engine::Object* HintHand::copy() const {
    return engine().world().resolve(copy_);
}

void HintHand::setAlpha(float alpha) {
    engine::Object& hand = object();
    if (hand.sprite) hand.sprite->color = engine::Color::white(alpha);
    if (hand.image) hand.image->color = engine::Color::white(alpha);
}

void HintHand::hide() {
    setAlpha(0.0f);
    if (engine::Object* c = copy(); c != nullptr && c->sprite) c->sprite->color.a = 0.0f;
}

void HintHand::show(const Pose& p, const hints::WaitingMove& move) {
    engine::Object& hand = object();
    const engine::Vec3 s = hand.localScale();
    hand.setLocalScale({p.scale, p.scale, s.z});
    engine::Vec2 tip = p.at;
    if (hand.uiRect) {
        // A hand drawn above the buttons of a menu is a picture centred on its position: put its
        // fingertip, not its middle, where the finger goes.
        tip.x += (0.5f - kFingertip.x) * hand.uiRect->size.x * p.scale;
        tip.y += (0.5f - kFingertip.y) * hand.uiRect->size.y * p.scale;
    }
    hand.setPosition({tip.x, tip.y, hand.position().z});
    setAlpha(p.alpha);

    engine::Object* c = copy();
    if (c == nullptr || !c->sprite) return;
    const engine::Object* item = engine().world().resolve(move.object);
    if (move.kind == Kind::Tap || item == nullptr || !item->sprite) {
        c->sprite->color.a = 0.0f;
        return;
    }
    // The copy is the item as it looks now, just under the hand, carried with the grab point.
    const int order = hand.sprite ? hand.sprite->sortingOrder - 1 : item->sprite->sortingOrder;
    c->sprite = engine::SpriteRenderer{.collection = item->sprite->collection,
                                       .sprite = item->sprite->sprite,
                                       .color = engine::Color::white(kCopyAlpha * p.alpha),
                                       .sortingOrder = order,
                                       .pivot = item->sprite->pivot,
                                       .size = item->sprite->size};
    const engine::Vec2 carried = move.itemAt(p.at);
    c->setPosition({carried.x, carried.y, item->position().z});
    c->setRotation(item->rotation());
    c->setLocalScale(item->lossyScale());
}

}  // namespace game
