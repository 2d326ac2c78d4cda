#pragma once
// The drag handle of the pipe repair's tools: the new pipe and the screws drop into the pipe box,
// the screwdriver into its larger box on the screw whose turn it is, and the glue is rubbed over
// the joint until the glue layer is whole. Let go anywhere else, a tool goes back and "Arrow1"
// shows it again (not for the new pipe, which never had that cue).

#include "kit/drag/RowDrag.h"
#include "levels/Level4/Level4.h"

namespace game {

class Level4Drag : public RowDrag<Level4> {
    SK_BEHAVIOUR(Level4Drag)
public:
    Level4Drag();

protected:
    bool qualifies() const override;
    engine::Vec2 dropTarget() const override;
    /// The glue has no row: it is rubbed over the joint.
    std::optional<DropBox> dropBox() const override;
    bool rubbedAtTarget() const override { return named("glue"); }
    void pressWork() override;
    void dragWork() override;
    void releaseWork() override;
    void beforeLanding(const Row& row) override;

private:
    bool named(const char* name) const { return object().name() == name; }
    void rubGlue();
    bool toldNoLayer_ = false;
};

}  // namespace game
