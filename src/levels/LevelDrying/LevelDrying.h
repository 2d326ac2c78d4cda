#pragma once
// The second scene of level 1: the child taps the drying machine's door open, puts the four
// washed plates into their places inside one after the other ("Plate4" first), and taps the door
// shut; "Next" then opens level 2 and goes back to the level selection.

#include "kit/SceneController.h"

namespace game {

class LevelDrying : public SceneController {
    SK_BEHAVIOUR(LevelDrying)
public:
    bool a1 = true;   ///< the next tap on the door opens it (until it has been opened)
    bool a2 = false;  ///< the next tap on the door closes it (from the fourth plate on)

    void onStart() override;

    /// The door's tap: opens it the first time, closes it once the plates are in.
    void clickOpen();
    /// The door has opened: "Plate4" may be dragged.
    void AddDragOnPlates();
    /// "Plate4" is in: "Plate3" may be dragged.
    void AddDragOnPlate2();
    /// "Plate3" is in: "Plate2" may be dragged.
    void AddDragOnPlate3();
    /// "Plate2" is in: "Plate1" may be dragged.
    void AddDragOnPlate4();
    /// "Plate1" is in: the door may be tapped shut.
    void DoorClose();
    /// The door is shut: "Next" comes in.
    void NextCome();
    /// "Next": level 2 opens and the level selection follows.
    void clickNext();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;
};

}  // namespace game
