#pragma once
// A test of a sprite's alpha against a threshold, as the cleaning rules read: "at least 0.5",
// "at most 1". The tools' markers and the cleaning level's step checks are written with it.

namespace game {

struct AlphaRule {
    enum class Is { AtLeast, AtMost };
    Is is = Is::AtLeast;
    float value = 0.0f;

    static constexpr AlphaRule atLeast(float v) { return {Is::AtLeast, v}; }
    static constexpr AlphaRule atMost(float v) { return {Is::AtMost, v}; }
    /// True when `alpha` passes (the bound itself included).
    constexpr bool holds(float alpha) const {
        return is == Is::AtLeast ? alpha >= value : alpha <= value;
    }
};

}  // namespace game
