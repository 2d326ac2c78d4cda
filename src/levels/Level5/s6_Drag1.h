#pragma once
// The drag handle of the placement board's pieces: while a piece is held its place (the piece's
// name followed by "a") shows faintly with the hint arrow above it; within 0.4 of its own place
// on both axes the piece snaps in (it goes, the place turns opaque). The twelfth piece placed
// starts the table phase of Level5. Its notifications are private, reached by subscription.

#include <string>
#include <string_view>

#include "engine/Vec3.h"
#include "kit/drag/PrivateEventDrag.h"

namespace game {

class s6_Drag1 : public PrivateEventDrag {
    SK_BEHAVIOUR(s6_Drag1)
public:
    s6_Drag1();

    engine::Vec3 pos;   ///< the piece's world position when the handle started
    int sortOrder = 0;  ///< its sorting order then
    /// Pieces placed so far, shared by every piece of the game that `engine` runs; back to 0
    /// at the twelfth.
    static int& count(engine::Engine& engine);

    /// How near a piece must come to its place on each axis (strictly).
    static constexpr float kSnap = 0.4f;
    /// A held piece is drawn above everything else.
    static constexpr int kHeldOrder = 200;

    void onStart() override;

    /// The snap test, run on every drag step with the piece's name and its place's name: when
    /// `first` lies within kSnap of `second` on both axes, the piece is placed.
    void place_sprites(std::string_view first, std::string_view second);
    /// The side arrows; nothing in the game points them, but a board may.
    void leftArrow(float pX, float pY);
    void rightArrow(float pX, float pY);

protected:
    void pressWork() override;
    void dragWork() override;
    void releaseWork() override;
    /// Onto its own place (the arrow stands above it).
    std::optional<engine::Vec2> hintTarget() const override;
    /// Within the snap distance of its own place on both axes.
    std::optional<DropBox> dropBox() const override;

private:
    struct Board {
        int count = 0;
    };
    std::string placeName() const { return object().name() + "a"; }
};

}  // namespace game
