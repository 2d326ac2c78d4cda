#pragma once
// The drag handle of the washing levels, on the current item, the soap bottle and the sponge:
// the item goes into the sink and later onto the rack, the bottle onto the item, and the sponge
// rubs the dirt off while foam rises. Each success tells the level's controller (WashingLevel)
// by calling its next step. Each level is a subclass that names itself and gives its values.

#include <string>

#include "kit/drag/PublicEventDrag.h"
#include "levels/Washing/WashingValues.h"

namespace game {

class WashingLevel;

class WashingDrag : public PublicEventDrag {
protected:
    explicit WashingDrag(const WashingValues& values);

    bool qualifies() const override;
    engine::Vec2 dropTarget() const override;
    std::optional<DropBox> dropBox() const override;
    bool rubbedAtTarget() const override { return role() == Role::Sponge; }
    void pressWork() override;
    void dragWork() override;
    void releaseWork() override;

private:
    /// What the held object is at this moment.
    enum class Role { None, DirtyItem, Bottle, Sponge, CleanItem };
    Role role() const;
    std::string dirt() const;

    void toSink();
    void toItem();
    void scrub();
    void toRack();
    /// Lands the held object, then runs `next` on the level's controller.
    void land(const Landing& landing, void (WashingLevel::*next)());

    const WashingValues& values_;
};

}  // namespace game
