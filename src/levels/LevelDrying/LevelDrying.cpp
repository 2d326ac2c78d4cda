/*
 * Leads through the drying scene with one door handler and a chain of callbacks. The opening
 * tween's end releases the first plate, each landing in LevelDryingDrag calls the step that
 * releases the next, and the last landing calls DoorClose, which arms the second tap. The flags a1
 * and a2 tell clickOpen which of its two taps it is handling.
 */
#include "levels/LevelDrying/LevelDrying.h"

#include "flow/LevelUnlock.h"
#include "kit/drag/MakeDraggable.h"
#include "levels/LevelDrying/LevelDryingDrag.h"

namespace game {

namespace {
constexpr const char* kDoor = "dryMachineDoor";
constexpr const char* kSteam = "smoke";
// The door is hinged on its left edge: mirrored and squeezed to this width it stands open.
constexpr float kDoorOpen = -0.19f;
}  // namespace

void LevelDrying::onStart() {
    a1 = true;
    a2 = false;
    setTapButton(kDoor, true);
    downArrow(-1.44f, 0.29f);
}

void LevelDrying::clickOpen() {
    hideArrow();
    // The door stays untappable while the plates are put in; DoorClose switches it on again.
    setTapButton(kDoor, false);
    if (a1) {
        play(kSteam);
        scale(kDoor, {.to = {kDoorOpen, 0, 0}, .time = 0.2f, .axes = engine::Axes::X},
              &LevelDrying::AddDragOnPlates);
        celebrate("task1", "particle4");
        a1 = false;
    }
    // On the first tap a2 is still false, so opening the door can't run on into closing it. It
    // turns true only in DoorClose, after the fourth plate.
    if (a2) {
        stop(kSteam);
        scale(kDoor, {.to = {1, 0, 0}, .time = 0.2f, .axes = engine::Axes::X});
        celebrate("task3", "particle4");
        NextCome();
        a2 = false;
    }
}

// Plates get their handles one at a time, which is what enforces the order. The step numbers rise
// while the plate numbers fall: AddDragOnPlate2 releases "Plate3", AddDragOnPlate4 releases
// "Plate1".
void LevelDrying::AddDragOnPlates() {
    makeDraggable<LevelDryingDrag>(engine(), "Plate4");
}

void LevelDrying::AddDragOnPlate2() {
    makeDraggable<LevelDryingDrag>(engine(), "Plate3");
}

void LevelDrying::AddDragOnPlate3() {
    makeDraggable<LevelDryingDrag>(engine(), "Plate2");
}

void LevelDrying::AddDragOnPlate4() {
    makeDraggable<LevelDryingDrag>(engine(), "Plate1");
}

void LevelDrying::DoorClose() {
    setTapButton(kDoor, true);
    downArrow(-4.1f, 0.59f);
    a2 = true;
}

void LevelDrying::NextCome() {
    slideNextIn(4.03f, 0.18f, 1);
}

void LevelDrying::clickNext() {
    finishLevel(engine(), "Level2Lock");
}

const engine::MethodTable& LevelDrying::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(LevelDrying, clickOpen),       SK_METHOD(LevelDrying, AddDragOnPlates),
        SK_METHOD(LevelDrying, AddDragOnPlate2), SK_METHOD(LevelDrying, AddDragOnPlate3),
        SK_METHOD(LevelDrying, AddDragOnPlate4), SK_METHOD(LevelDrying, DoorClose),
        SK_METHOD(LevelDrying, NextCome),        SK_METHOD(LevelDrying, clickNext)};
    return table;
}

const engine::FieldTable& LevelDrying::fields() const {
    static const engine::FieldTable table{engine::field("a1", &LevelDrying::a1),
                                          engine::field("a2", &LevelDrying::a2)};
    return table;
}

}  // namespace game
