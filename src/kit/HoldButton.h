#pragma once
// A button that acts only when it is held for a while (1.5 s unless set), so a child's stray tap
// does nothing: while the finger stays on it a ring of dots around it lights one by one, and
// when the ring is full it calls `method` on the behaviours of the object named `target`. Let go
// or slid off earlier, the ring empties and nothing happens. It carries a UI button of its own
// with no click actions, so that it takes the press.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Time.h"

namespace game {

class HoldButton : public engine::Behaviour {
    SK_BEHAVIOUR(HoldButton)
public:
    static constexpr int kDots = 16;

    std::string target;
    std::string method;
    float seconds = 1.5f;

    void onCreate() override;
    void onPress() override;
    void onRelease() override;
    void onUpdate() override;
    void onDisable() override;

    /// How much of the hold is done, 0 to 1 (0 while nobody holds it).
    float progress() const { return progress_; }

    const engine::FieldTable& fields() const override;

private:
    void show(float progress);

    bool holding_ = false;
    engine::Ticks since_ = 0;
    float progress_ = 0.0f;
};

}  // namespace game
