#pragma once
// The last scene of level 2: a dish rack slides in and the child puts the four clean dishes into
// it one at a time ("dish4" first). A dropped dish vanishes from the counter and its counterpart
// inside the rack slides into its slot; only then may the next dish be picked up. "Next" opens
// level 3 and goes back to the level selection.

#include <string_view>

#include "engine/Vec3.h"
#include "kit/SceneController.h"

namespace game {

class DishesRack : public SceneController {
    SK_BEHAVIOUR(DishesRack)
public:
    void onStart() override;

    /// The rack has arrived: "dish4" may be dragged.
    void AddDrag1();
    /// "dish44" is in its slot: "dish3" may be dragged.
    void AddDrag2();
    /// "dish33" is in its slot: "dish2" may be dragged.
    void AddDrag3();
    /// "dish22" is in its slot: "dish1" may be dragged.
    void AddDrag4();
    /// "dish4" was dropped: "dish44" slides into its slot.
    void MoveDish1();
    /// "dish3" was dropped: "dish33" slides into its slot.
    void MoveDish2();
    /// "dish2" was dropped: "dish22" slides into its slot.
    void MoveDish3();
    /// "dish1" was dropped: "dish11" slides into its slot.
    void MoveDish4();
    /// The last dish is in: "Next" comes in.
    void NextCome();
    /// "Next": level 3 opens and the level selection follows.
    void clickNext();

    const engine::MethodTable& methods() const override;

private:
    /// Slides a counterpart to its slot (relative to its parent) in 2 s, then calls `then`.
    void slideIntoSlot(std::string_view counterpart, engine::Vec2 slot, void (DishesRack::*then)());
};

}  // namespace game
