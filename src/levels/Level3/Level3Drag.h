#pragma once
// The towel of the kitchen-cleaning level: held over the worktop it wipes the water drops away,
// a little every frame, with its scrubbing sound; once they are gone it is taken away and
// "Next" comes. Let go too early, it goes back and the drops keep what was wiped.

#include "kit/drag/DropBox.h"
#include "kit/drag/PublicEventDrag.h"

namespace game {

class Level3Drag : public PublicEventDrag {
    SK_BEHAVIOUR(Level3Drag)
public:
    /// Where the towel wipes: its position strictly inside this box.
    static constexpr DropBox kWipingArea{-4.21f, 1.14f, -2.32f, 1.19f};
    /// Off the drops' alpha per sixtieth of a second in the area (not clamped).
    static constexpr float kWipe = 0.41f;

    Level3Drag();

protected:
    engine::Vec2 dropTarget() const override { return {-0.88f, 1.08f}; }
    std::optional<DropBox> dropBox() const override { return kWipingArea; }
    bool rubbedAtTarget() const override { return true; }
    void dragWork() override;
    void releaseWork() override;
};

}  // namespace game
