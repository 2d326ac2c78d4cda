#pragma once
// The padlock of a level that has just been opened, seen open for the first time: it trembles,
// springs open with a pop and floats away, so the child sees the card that has become theirs.
// Then it is gone, as an open level's padlock always is.

#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "engine/Vec3.h"

namespace game {

class PadlockPop : public engine::Behaviour {
    SK_BEHAVIOUR(PadlockPop)
public:
    /// The picture of the open padlock and the sound it makes.
    static constexpr const char* kOpenPicture = "padlockOpen";
    static constexpr const char* kSound = "padlockPop";
    /// Seconds from the scene's start to the first pop, and between one pop and the next.
    static constexpr double kFirstAfter = 0.6;
    static constexpr double kApart = 0.35;

    /// `order`: how many padlocks pop before this one.
    explicit PadlockPop(int order = 0) : order_(order) {}

    void onStart() override;
    void onUpdate() override;

private:
    int order_;
    engine::Ticks begins_ = 0;
    bool opened_ = false;
    engine::Vec3 scale_;
    float rose_ = 0.0f;  // of kRises, so far
};

}  // namespace game
