#pragma once
// RGBA colour with channels in 0..1; sprites carry their visibility in the alpha channel.

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white(float alpha = 1.0f) { return {1.0f, 1.0f, 1.0f, alpha}; }
    static constexpr Color black(float alpha = 1.0f) { return {0.0f, 0.0f, 0.0f, alpha}; }
};

}  // namespace engine
