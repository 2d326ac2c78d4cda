#pragma once
// Eases: the shape of a tween's progress. Each is a stateless function of progress 0..1 that
// gives 0 at 0 and 1 at 1; elastic and back overshoot 1 on the way. A table maps the names that
// data files use to the functions.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    EaseOutElastic,
    EaseOutSine,
    EaseOutBack,
    EaseOutBounce,
    EaseInBounce,
};

/// Maps progress 0..1 of a tween to eased progress.
using EaseFunction = float (*)(float t);

namespace easing {
/// Constant speed.
float linear(float t);
/// Overshoots past 1 and rings down, like a plucked spring.
float easeOutElastic(float t);
/// Starts fast and slows gently into the end.
float easeOutSine(float t);
/// Overshoots the end by about 10 % and settles back.
float easeOutBack(float t);
/// Hits the end and bounces three times, each lower, staying at or below 1.
float easeOutBounce(float t);
/// The bounce played backwards: small hops away from 0, then a rise into the end.
float easeInBounce(float t);
}  // namespace easing

/// One row of the ease table: the enumerator, the name data files use, the function.
struct EaseInfo {
    Ease ease;
    std::string_view name;
    EaseFunction function;
};

/// Every ease, in enumerator order.
std::span<const EaseInfo> easeTable();
/// The function of an ease; called when a tween is created.
EaseFunction easeFunction(Ease ease);
/// The ease a tween takes with calm motion on: the same arrival without overshoot or bounce
/// (elastic, back and bounce out become easeOutSine, bounce in becomes linear).
Ease calmEase(Ease ease);
/// The data-file name of an ease ("easeOutSine").
std::string_view easeName(Ease ease);
/// The ease with that exact data-file name, or nothing; loaders name the file and field.
std::optional<Ease> easeByName(std::string_view name);

}  // namespace engine
