/*
 * Computes the curves of eased progress and ties them to their enumerators and data-file names.
 * The curves keep no state and are reached through the function pointers in kTable. info() indexes
 * that table by enumerator for the function and the name, while easeByName() searches it the other
 * way. A new ease therefore needs a row at its enumerator's place, and a decision in calmEase().
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace easing {

float linear(float t) {
    return t;
}

float easeOutElastic(float t) {
    // The formula only approaches 1 (it is off by 2^-10 at t = 1), so the ends are exact here.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr double kPeriod = 0.3;
    // A quarter of a period starts the sine at -1, so the formula itself gives 1 * -1 + 1 = 0 at t
    // = 0.
    constexpr double kShift = kPeriod / 4.0;
    const double x = t;
    return static_cast<float>(
        std::pow(2.0, -10.0 * x) * std::sin((x - kShift) * 2.0 * std::numbers::pi / kPeriod) + 1.0);
}

float easeOutSine(float t) {
    // The first quarter of a sine wave: t = 0.5 already gives about 0.707.
    return static_cast<float>(std::sin(static_cast<double>(t) * std::numbers::pi / 2.0));
}

float easeOutBack(float t) {
    constexpr double kOvershoot = 1.70158;  // gives the 10 % overshoot
    // u^2 ((s + 1) u + s) + 1 with u = t - 1, regrouped as s t + u so that t = 0 gives 0 exactly.
    const double x = t;
    const double u = x - 1.0;
    // At t = 0.5, u is -0.5 and the result about 1.088, so the curve is past its end by half time.
    return static_cast<float>(u * u * (kOvershoot * x + u) + 1.0);
}

float easeOutBounce(float t) {
    // Four parabolas of curvature 7.5625 = 2.75^2, written in u = 2.75 t so that every impact
    // lands on exactly 1.
    const double u = 2.75 * static_cast<double>(t);
    double v;
    if (u < 1.0) {
        v = u * u;
    } else if (u < 2.0) {
        // Neighbouring parabolas meet at 1: at u = 2 this one gives 0.25 + 0.75. Its lowest point
        // is 0.75, and the next two reach down to 0.9375 and 0.984375, a quarter of the previous
        // depth each time.
        v = (u - 1.5) * (u - 1.5) + 0.75;
    } else if (u < 2.5) {
        v = (u - 2.25) * (u - 2.25) + 0.9375;
    } else {
        v = (u - 2.625) * (u - 2.625) + 0.984375;
    }
    return static_cast<float>(v);
}

float easeInBounce(float t) {
    // Both time and value are mirrored, so t = 0 gives 1 - 1 = 0.
    return 1.0f - easeOutBounce(1.0f - t);
}

}  // namespace easing

namespace {
constexpr std::array<EaseInfo, 6> kTable{{
    {Ease::Linear, "linear", &easing::linear},
    {Ease::EaseOutElastic, "easeOutElastic", &easing::easeOutElastic},
    {Ease::EaseOutSine, "easeOutSine", &easing::easeOutSine},
    {Ease::EaseOutBack, "easeOutBack", &easing::easeOutBack},
    {Ease::EaseOutBounce, "easeOutBounce", &easing::easeOutBounce},
    {Ease::EaseInBounce, "easeInBounce", &easing::easeInBounce},
}};

// Runs at compile time for the static_assert below. A row out of place would otherwise give info()
// the wrong function and name.
constexpr bool inEnumeratorOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].ease) != i) return false;
    return true;
}
static_assert(inEnumeratorOrder(), "the ease table is indexed by enumerator");

const EaseInfo& info(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A number outside the table, such as one cast to Ease, reads as linear instead of past the
    // end.
    return i < kTable.size() ? kTable[i] : kTable[0];
}
}  // namespace

std::span<const EaseInfo> easeTable() {
    return kTable;
}

EaseFunction easeFunction(Ease ease) {
    return info(ease).function;
}

Ease calmEase(Ease ease) {
    // With no default case, a compiler that checks switches over enums can point out an ease left
    // out here.
    switch (ease) {
        case Ease::EaseOutElastic:
        case Ease::EaseOutBack:
        case Ease::EaseOutBounce:
            return Ease::EaseOutSine;
        case Ease::EaseInBounce:
            return Ease::Linear;
        case Ease::Linear:
        case Ease::EaseOutSine:
            break;
    }
    return ease;
}

std::string_view easeName(Ease ease) {
    return info(ease).name;
}

std::optional<Ease> easeByName(std::string_view name) {
    for (const auto& row : kTable)
        if (row.name == name) return row.ease;
    return std::nullopt;
}

}  // namespace engine
