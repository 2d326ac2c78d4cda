#include "kit/hints/HintHand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Pointer.h"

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
    hide();
}

void HintHand::onUpdate() {
    const engine::Ticks now = engine().time().ticks();
    const engine::Pointer& pointer = engine().pointer();
    if (pointer.isDown() || pointer.pressedThisFrame()) {
        idleSince_ = now;  // the child is busy: wait for another quiet spell
        return hide();
    }
    const std::optional<hints::WaitingMove> move = hints::waitingMove(engine());
    // A new step gives the child time to find it alone. The same item waiting on keeps the
    // clock, and its move is taken afresh only between showings (a pulsing item's press point
    // and the bobbing arrow stir a little from frame to frame).
    const bool sameStep =
        move && waiting_ && move->object == waiting_->object && move->kind == waiting_->kind;
    if (!sameStep) idleSince_ = now;
    const double shownFor = engine::toSeconds(now - idleSince_) - kIdleSeconds;
    if (!sameStep || shownFor < 0.0 || !moving(*waiting_, shownFor)) waiting_ = move;
    if (!waiting_ || shownFor < 0.0) return hide();
    show(pose(*waiting_, shownFor));
}

void HintHand::hide() {
    if (object().sprite) object().sprite->color.a = 0.0f;
}

void HintHand::show(const Pose& p) {
    engine::Object& hand = object();
    hand.setPosition({p.at.x, p.at.y, hand.position().z});
    const engine::Vec3 s = hand.localScale();
    hand.setLocalScale({p.scale, p.scale, s.z});
    if (hand.sprite) hand.sprite->color = engine::Color::white(p.alpha);
}

}  // namespace game
