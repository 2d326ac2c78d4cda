#include "engine/particles/ParticlePreset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

float mix(float a, float b, float f) {
    return a + (b - a) * f;
}

Color mix(const Color& a, const Color& b, float f) {
    return {mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f), mix(a.a, b.a, f)};
}

// Keys are sorted by t. Outside the keyed span the nearest key holds, so a curve that starts at
// t = 0.2 keeps its first value until then.
template <typename Key, typename Value>
Value sample(const std::vector<Key>& keys, float t, Value Key::*value, Value fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return keys.front().*value;
    const auto next = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.t > t; });
    if (next == keys.end()) return keys.back().*value;
    const Key& before = *(next - 1);
    const Key& after = *next;
    const float span = after.t - before.t;
    const float f = span > 0.0f ? (t - before.t) / span : 1.0f;
    return mix(before.*value, after.*value, f);
}

}  // namespace

float ParticlePreset::sizeAt(float t) const {
    return sample(sizeOverLife, t, &SizeKey::multiplier, 1.0f);
}

Color ParticlePreset::colorAt(float t) const {
    return sample(colorOverLife, t, &ColorKey::color, Color::white());
}

// The farthest point of the paths at the edges of what a particle may draw: the slowest and
// fastest start, the cone's edges and middle, every moment of the longest life.
float ParticlePreset::reach() const {
    constexpr int kMoments = 64;
    const float life = std::max(lifetime.min, lifetime.max);
    float farthest = 0.0f;
    for (float s : {speed.min, speed.max})
        for (float side : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
            const float radians = (direction + side * spread) * std::numbers::pi_v<float> / 180.0f;
            for (int i = 1; i <= kMoments; ++i) {
                const float t = life * static_cast<float>(i) / kMoments;
                const float x = std::cos(radians) * s * t;
                const float y = std::sin(radians) * s * t + 0.5f * gravity * t * t;
                farthest = std::max(farthest, std::hypot(x, y));
            }
        }
    return farthest;
}

ParticlePreset calmed(const ParticlePreset& preset) {
    ParticlePreset calm = preset;
    if (preset.looping) return calm;
    const float reach = preset.reach();
    const float k = reach > kCalmBurstReach ? kCalmBurstReach / reach : 1.0f;
    calm.speed = {preset.speed.min * k, preset.speed.max * k};
    calm.gravity = preset.gravity * k;
    constexpr float kSpin = 1.0f / 3.0f;
    calm.rotationSpeed = {preset.rotationSpeed.min * kSpin, preset.rotationSpeed.max * kSpin};
    return calm;
}

}  // namespace engine
