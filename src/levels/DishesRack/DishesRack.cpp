/*
 * Drives the scene as a chain in which each slide names the step to run when it ends. The AddDrag
 * steps start no tween, so the chain pauses there until the child drops the dish and the matching
 * MoveDish step runs. Step numbers run against dish numbers: AddDrag1 and MoveDish1 serve "dish4",
 * AddDrag4 and MoveDish4 serve "dish1".
 */
#include "levels/DishesRack/DishesRack.h"

#include "flow/LevelUnlock.h"
#include "kit/drag/MakeDraggable.h"
#include "levels/DishesRack/DishesDrag.h"

namespace game {

void DishesRack::onStart() {
    move("rack", {.to = {-2.3f, -0.7f, 0}, .time = 0.7f, .ease = engine::Ease::EaseOutElastic},
         &DishesRack::AddDrag1);
}

void DishesRack::AddDrag1() {
    makeDraggable<DishesDrag>(engine(), "dish4");
}

void DishesRack::AddDrag2() {
    makeDraggable<DishesDrag>(engine(), "dish3");
}

void DishesRack::AddDrag3() {
    makeDraggable<DishesDrag>(engine(), "dish2");
}

void DishesRack::AddDrag4() {
    makeDraggable<DishesDrag>(engine(), "dish1");
}

void DishesRack::MoveDish1() {
    slideIntoSlot("dish44", {-3.3f, 0.38f}, &DishesRack::AddDrag2);
}

void DishesRack::MoveDish2() {
    slideIntoSlot("dish33", {-2.12f, 0.37f}, &DishesRack::AddDrag3);
}

void DishesRack::MoveDish3() {
    slideIntoSlot("dish22", {-2.9f, -1.57f}, &DishesRack::AddDrag4);
}

void DishesRack::MoveDish4() {
    slideIntoSlot("dish11", {-1.5f, -1.5f}, &DishesRack::NextCome);
}

void DishesRack::NextCome() {
    slideNextIn(3.99f, 0.73f, 2);
}

void DishesRack::clickNext() {
    finishLevel(engine(), "Level3Lock");
}

void DishesRack::slideIntoSlot(std::string_view counterpart, engine::Vec2 slot,
                               void (DishesRack::*then)()) {
    // Only x and y are tweened, so the counterpart keeps its own depth and the 0 for z has no
    // effect. EaseOutBack overshoots the slot slightly before settling.
    move(counterpart,
         {.to = {slot.x, slot.y, 0},
          .time = 2.0f,
          .ease = engine::Ease::EaseOutBack,
          .space = engine::Space::Local,
          .axes = engine::Axes::XY},
         then);
}

const engine::MethodTable& DishesRack::methods() const {
    // Steps are reached by name, so a new one used as a completion needs an entry here.
    static const engine::MethodTable table{
        SK_METHOD(DishesRack, AddDrag1),  SK_METHOD(DishesRack, AddDrag2),
        SK_METHOD(DishesRack, AddDrag3),  SK_METHOD(DishesRack, AddDrag4),
        SK_METHOD(DishesRack, MoveDish1), SK_METHOD(DishesRack, MoveDish2),
        SK_METHOD(DishesRack, MoveDish3), SK_METHOD(DishesRack, MoveDish4),
        SK_METHOD(DishesRack, NextCome),  SK_METHOD(DishesRack, clickNext)};
    return table;
}

}  // namespace game
