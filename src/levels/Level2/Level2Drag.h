#pragma once
// The drag handle of the rubbish: anything tagged "trash" is lifted with the hint arrow at the
// bin, but only the pieces "trash1" to "trash9" drop into it (and go back when let go elsewhere).
// A dropped piece becomes a child of the bin and no longer reacts to the finger at all.

#include "kit/drag/PublicEventDrag.h"

namespace game {

class Level2Drag : public PublicEventDrag {
    SK_BEHAVIOUR(Level2Drag)
public:
    /// The bin's object name: the pieces dropped in become its children.
    static constexpr const char* kBin = "dustbin";

    Level2Drag();

    /// True for the nine pieces of rubbish, "trash1" to "trash9": the only objects that drop.
    static bool isPiece(const engine::Object& object);

protected:
    engine::Vec2 dropTarget() const override { return {2.4f, 0.48f}; }
    std::optional<DropBox> dropBox() const override;
    void dragWork() override;
};

}  // namespace game
