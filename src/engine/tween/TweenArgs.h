#pragma once
// The arguments of the tween calls, written with designated initialisers at the call site:
//   tweens.move(obj, {.to = {x, y, 0}, .time = 0.5f, .ease = Ease::EaseOutSine,
//                     .loop = Loop::PingPong});

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Vec3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

/// What a tween does when it reaches its destination.
enum class Loop : std::uint8_t {
    None,      ///< stops there
    Loop,      ///< jumps back to the start value and runs again
    PingPong,  ///< runs back to the start value, then out again; each leg takes the full time
};

/// Which transform a move or rotate tween drives.
enum class Space : std::uint8_t {
    World,  ///< world position or rotation, through the parent chain
    Local,  ///< the values relative to the parent
};

/// The components a tween writes; the others stay free for the game or another tween.
enum class Axes : std::uint8_t {
    X = 1,
    Y = 2,
    Z = 4,
    XY = X | Y,
    All = X | Y | Z,
};
/// Combines axes: Axes::X | Axes::Z.
constexpr Axes operator|(Axes a, Axes b) {
    return static_cast<Axes>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
/// True when `set` includes `axis`.
constexpr bool hasAxis(Axes set, Axes axis) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(axis)) != 0;
}

/// A move, rotate or scale tween.
struct TweenArgs {
    Vec3 to;            ///< destination: position, Euler degrees or scale
    float time = 0.0f;  ///< seconds for one run (one leg of a ping-pong)
    /// Units per second along the way (degrees for rotate); when above 0 it sets the time to
    /// distance / speed, measured when the tween begins over the axes it drives.
    float speed = 0.0f;
    float delay = 0.0f;  ///< seconds before it begins; the start value is read then
    Ease ease = Ease::Linear;
    Loop loop = Loop::None;
    /// Runs of a Loop, legs of a PingPong; negative runs endlessly. Ignored without a loop.
    int loopCount = -1;
    /// Move and rotate only: scale always drives the local scale, as world scale is derived.
    Space space = Space::World;
    Axes axes = Axes::All;
    /// Method called by name on the behaviours of the target once the tween has finished.
    std::string onComplete;
    /// Receiver of onComplete, the tweened object when null; kept by id, so a target destroyed
    /// meanwhile simply gets no call.
    Object* onCompleteTarget = nullptr;
};

/// Which transform a shake tween drives.
enum class ShakeOf : std::uint8_t { Position, Rotation };

/// A shake: the object trembles around where it is, fading out, then rests at its start value.
struct ShakeArgs {
    /// Peak offset per axis in local units (degrees for rotation); a zero axis is left alone.
    Vec3 amount{0.1f, 0.1f, 0.0f};
    float time = 0.5f;        ///< seconds for one run (one leg of a ping-pong)
    float delay = 0.0f;       ///< seconds before it begins; the rest value is read then
    float frequency = 15.0f;  ///< trembles per second
    /// Shapes the fade over a run: the strength is 1 - ease(progress).
    Ease ease = Ease::Linear;
    /// Loop shakes again at full strength; PingPong fades back in, so a looping shake trembles
    /// on without a jolt until it is stopped.
    Loop loop = Loop::None;
    int loopCount = -1;  ///< as for TweenArgs
    ShakeOf of = ShakeOf::Position;
    std::string onComplete;              ///< as for TweenArgs
    Object* onCompleteTarget = nullptr;  ///< as for TweenArgs
};

/// A fill tween of a UI image's fill amount.
struct FillArgs {
    float to = 1.0f;     ///< fill amount 0..1
    float time = 0.0f;   ///< seconds
    float delay = 0.0f;  ///< seconds before it begins; the start amount is read then
    Ease ease = Ease::Linear;
    /// Called once the fill has arrived (not when the object was destroyed or its tweens stopped).
    std::function<void()> onComplete;
};

}  // namespace engine
