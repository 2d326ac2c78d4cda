#include "kit/hints/Beckon.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "kit/Motion.h"
#include "kit/Pulse.h"

namespace game {

namespace {
constexpr double kHopSeconds = 0.5;  // up and down again, then it rests until the next hop
}

void Beckon::onStart() {
    rest_ = object().localPosition();
    since_ = engine().time().ticks();
    if (motion_ == Motion::Pulse) pulse(engine(), object());
}

void Beckon::onUpdate() {
    if (motion_ != Motion::Hop) return;
    const double into = std::fmod(engine::toSeconds(engine().time().ticks() - since_), kHopEvery);
    // Two hops, the second smaller, as a ball that lands softly.
    const double t = into / kHopSeconds;
    double lift = 0.0;
    if (t < 0.6)
        lift = std::sin(std::numbers::pi * t / 0.6);
    else if (t < 1.0)
        lift = 0.35 * std::sin(std::numbers::pi * (t - 0.6) / 0.4);
    const float hop = motion::ornament(engine(), kHop);  // a third as high with less motion
    object().setLocalPosition({rest_.x, rest_.y + hop * static_cast<float>(lift), rest_.z});
}

void Beckon::onDisable() {
    if (motion_ == Motion::Hop && started()) object().setLocalPosition(rest_);
}

}  // namespace game
