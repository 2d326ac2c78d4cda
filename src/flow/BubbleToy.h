#pragma once
// The loading screen's toy, to play with while the bar fills: soap bubbles rise slowly from the
// worktop and sway; a tap pops one with a little "bloop" and a spray of droplets, and a new one
// comes up soon after. Nothing to read, nothing to count, nothing to lose. The bubbles keep
// within their area (scene data), which the scene keeps half a unit clear of both ads.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Vec3.h"

namespace game {

class BubbleToy : public engine::Behaviour {
    SK_BEHAVIOUR(BubbleToy)
public:
    static constexpr const char* kBubble = "PopBubble";  ///< "PopBubble1", "PopBubble2", ...
    static constexpr int kPopSounds = 3;                 ///< "bubblePop1" to "bubblePop3"
    static constexpr const char* kSpray = "PopSpray";    ///< the particle system of a pop
    /// Width of the box a finger presses to pop one, as big as any button of the game.
    static constexpr float kTapSize = 0.9f;

    int count = 5;
    /// Where the bubbles' tap boxes stay: lower left and upper right corners, world units.
    engine::Vec2 areaMin{-0.25f, -1.35f};
    engine::Vec2 areaMax{4.4f, 1.875f};
    /// Rising speed, world units a second.
    float speed = 0.45f;

    void onStart() override;
    void onUpdate() override;

    /// A press on a bubble: it pops.
    void pop(engine::Object& bubble);

    const engine::FieldTable& fields() const override;

private:
    struct Bubble {
        float x = 0.0f;           // the middle of its sway
        float phase = 0.0f;       // of the sway
        engine::Ticks back = -1;  // when a popped one comes up again; -1 while it floats
    };
    void rise(engine::Object& o, Bubble& b, bool anywhere);
    engine::Object* bubble(int i) const;

    engine::Random random_;
    Bubble bubbles_[8];
};

/// On each bubble: a press pops it.
class PopBubble : public engine::Behaviour {
    SK_BEHAVIOUR(PopBubble)
public:
    void onPress() override;
};

}  // namespace game
