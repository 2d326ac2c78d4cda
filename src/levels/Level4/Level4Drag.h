#pragma once
// The drag handle of the pipe repair's tools: the new pipe and the screws drop into the pipe box,
// the screwdriver into its larger box on the screw whose turn it is, and the glue is rubbed over
// the joint until the glue layer is whole. Let go anywhere else, a tool goes back and "Arrow1"
// shows it again (not for the new pipe, which never had that cue).

#include "kit/drag/DropBox.h"
#include "kit/drag/PublicEventDrag.h"

namespace game {

class Level4;

class Level4Drag : public PublicEventDrag {
    SK_BEHAVIOUR(Level4Drag)
public:
    Level4Drag();

    /// Where the pipe and the screws drop: strict bounds, world units.
    static constexpr DropBox kPipeBox{-0.7f, 0.76f, -2.99f, -0.37f};
    /// Where the screwdriver drops: larger than the pipe box.
    static constexpr DropBox kDriverBox{-0.7f, 1.77f, -2.99f, 0.43f};
    /// Where the glue is rubbed over the joint.
    static constexpr DropBox kGlueBox{-0.02f, 1.18f, 0.13f, 1.49f};
    /// Alpha added to the glue layer per sixtieth of a second of rubbing.
    static constexpr float kGlueStep = 0.005f;

protected:
    bool qualifies() const override;
    engine::Vec2 dropTarget() const override;
    /// The arrow's point for each tool stands just above the pipe box: the hint aims inside.
    std::optional<engine::Vec2> hintTarget() const override;
    bool rubbedAtTarget() const override { return named("glue"); }
    void pressWork() override;
    void dragWork() override;
    void releaseWork() override;

private:
    bool named(const char* name) const { return object().name() == name; }
    void rubGlue();
    /// Lands the tool at its snap place, hides the tool cue and tells Level4.
    void place(const Landing& landing, void (Level4::*next)());
};

}  // namespace game
