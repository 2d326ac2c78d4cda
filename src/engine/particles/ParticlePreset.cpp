#include "engine/particles/ParticlePreset.h"

#include <algorithm>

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

}  // namespace engine
