#pragma once
// A utensil of the mini-game while the child holds it: lifted above the rest with the hint
// arrow over the tray, and put back where it lay if it is let go outside the tray. The tray
// itself (UtensilColliderS) takes it over when it arrives there.

#include "engine/Vec3.h"
#include "kit/drag/PrivateEventDrag.h"

namespace game {

class MiniGameDrag : public PrivateEventDrag {
    SK_BEHAVIOUR(MiniGameDrag)
public:
    // Field names are the game's own.
    engine::Vec3 pos;   ///< world position when the handle started
    int sortOrder = 0;  ///< sorting order when the handle started

    MiniGameDrag();
    void onStart() override;

protected:
    engine::Vec2 dropTarget() const override { return {-2.5f, 0.057f}; }
    /// Where the utensil's collider is in the tray's area.
    std::optional<DropBox> dropBox() const override;
    void releaseWork() override;
};

}  // namespace game
