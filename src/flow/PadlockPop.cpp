#include "flow/PadlockPop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "kit/Motion.h"
#include "kit/Sound.h"

namespace game {

namespace {
constexpr double kTremble = 0.3;  // seconds it trembles before it opens
constexpr double kFloat = 0.5;    // seconds it grows and fades once open
constexpr float kTrembleDegrees = 9.0f;
constexpr double kTremblesPerSecond = 14.0;
constexpr float kGrows = 0.45f;  // of its size, by the time it has faded
constexpr float kRises = 0.35f;  // world units, likewise
}  // namespace

void PadlockPop::onStart() {
    begins_ = engine().time().ticks() + engine::toTicks(kFirstAfter + kApart * order_);
    scale_ = object().localScale();
}

void PadlockPop::onUpdate() {
    engine::Object& padlock = object();
    const double t = engine::toSeconds(engine().time().ticks() - begins_);
    if (t < 0.0) return;
    if (t < kTremble) {
        const double swing = std::sin(2.0 * std::numbers::pi * kTremblesPerSecond * t);
        const float degrees = motion::ornament(engine(), kTrembleDegrees);
        padlock.setLocalRotation({0.0f, 0.0f, degrees * static_cast<float>(swing * t / kTremble)});
        return;
    }
    if (!opened_) {
        opened_ = true;
        padlock.setLocalRotation({});
        if (padlock.image) padlock.image->sprite = kOpenPicture;
        sound::play(engine(), kSound);
    }
    const float s = static_cast<float>(std::min(1.0, (t - kTremble) / kFloat));
    if (s >= 1.0f) {
        padlock.setActive(false);
        return;
    }
    const float ease = 1.0f - (1.0f - s) * (1.0f - s);
    // With less motion it grows and rises a third as much: it still fades as it opens.
    const float grow = 1.0f + motion::ornament(engine(), kGrows) * ease;
    padlock.setLocalScale({scale_.x * grow, scale_.y * grow, scale_.z});
    const engine::Vec3 p = padlock.localPosition();
    padlock.setLocalPosition({p.x, p.y + motion::ornament(engine(), kRises) * (ease - rose_), p.z});
    rose_ = ease;
    if (padlock.image) padlock.image->color = engine::Color::white(1.0f - ease);
}

}  // namespace game
