/*
 * Runs the endless swell on an object and works out how large it can get. Both use the same ease,
 * so the measured peak stays true to the tween.
 */
#include "kit/Pulse.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "kit/Motion.h"

namespace game {

namespace {
constexpr engine::Ease kPulseEase = engine::Ease::EaseOutElastic;
}

float pulsePeak() {
    static const float peak = [] {
        const engine::EaseFunction ease = engine::easeFunction(kPulseEase);
        float most = 1.0f;
        constexpr int kSamples = 1000;
        // Takes the ease's highest value over 1001 samples, once per run: a highest value of 1.3
        // would give 1.13. Measured at full size, so less motion stays below it.
        for (int i = 0; i <= kSamples; ++i)
            most = std::max(most, ease(static_cast<float>(i) / kSamples));
        return 1.0f + (kPulseScale - 1.0f) * most;
    }();
    return peak;
}

void pulse(engine::Engine& engine, engine::Object& object, float delay) {
    const engine::Vec3 s = object.localScale();
    const float swell = 1.0f + motion::ornament(engine, kPulseScale - 1.0f);
    // An absolute target: x and y go to 1.1, or about 1.033 with less motion, whatever scale they
    // had.
    engine.tweens().scale(object, {.to = {swell, swell, s.z},
                                   .time = 0.5f,
                                   .delay = delay,
                                   .ease = kPulseEase,
                                   .loop = engine::Loop::PingPong});
}

}  // namespace game
