#pragma once
// The drag handle of the finale's table items: only the item whose turn it is ("item" followed by
// GameManager::Counterw) is lifted; it lands the moment it enters the table, becomes a child of
// "Level5" at its own place, and the hand goes back for the next.

#include "kit/drag/DropBox.h"
#include "kit/drag/PublicEventDrag.h"

namespace game {

class Level5Drag : public PublicEventDrag {
    SK_BEHAVIOUR(Level5Drag)
public:
    Level5Drag();

    /// The table: strict bounds, world units.
    static constexpr DropBox kTable{-3.08f, 2.47f, -2.06f, -0.4f};

    /// An item's place on the table (local to "Level5"), its success sound, its sorting order
    /// once placed, and an extra burst; empty `sound` for a name that is not an item.
    struct Place {
        engine::Vec3 local;
        const char* sound = "";
        int sortingOrder = 6;
        const char* extra = "";
    };
    static Place placeOf(std::string_view item);

protected:
    bool qualifies() const override;
    engine::Vec2 dropTarget() const override { return {0.13f, -0.09f}; }
    /// The arrow stands above the table's edge; the hint aims onto the table.
    std::optional<engine::Vec2> hintTarget() const override { return kTable.inside(dropTarget()); }
    void dragWork() override;
};

}  // namespace game
