#pragma once
// A scene's own cue that shows which tool to pick up, drawn as a warm glowing ring around the
// item whose move is next (so the only hand on screen is the hint hand). It breathes gently;
// the level shows and hides it by its alpha, as it would any cue.

#include "engine/Behaviour.h"
#include "engine/Time.h"

namespace game {

class RingAround : public engine::Behaviour {
    SK_BEHAVIOUR(RingAround)
public:
    /// How far the ring reaches beyond the item's picture on each side (world units).
    static constexpr float kMargin = 0.22f;

    void onStart() override;
    void onUpdate() override;

private:
    engine::Ticks since_ = 0;
};

}  // namespace game
