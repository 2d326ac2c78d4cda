/*
 * Fits the shared washing script to plates: the constructor supplies kPlateWashing, and the
 * overrides supply this level's drag handle type and bubble objects.
 */
#include "levels/Level1/Level1.h"

#include "kit/drag/MakeDraggable.h"
#include "levels/Level1/Level1Drag.h"
#include "levels/Level1/PlateWashing.h"

namespace game {

Level1::Level1() : WashingLevel(kPlateWashing) {}

const engine::MethodTable& Level1::methods() const {
    static const engine::MethodTable table = washingMethods<Level1>();
    return table;
}

const engine::FieldTable& Level1::fields() const {
    // counter and counter2 are inherited; only the two bubble references are declared in this
    // class.
    static const engine::FieldTable table{
        engine::field("counter", &Level1::counter), engine::field("counter2", &Level1::counter2),
        engine::field("Bubble1", &Level1::Bubble1), engine::field("Bubble2", &Level1::Bubble2)};
    return table;
}

bool Level1::addHandle(const std::string& name) {
    return makeDraggable<Level1Drag>(engine(), name);
}

engine::Object* Level1::bubble(int which) const {
    // Any number other than 1 selects the second bubble.
    return which == 1 ? Bubble1.get() : Bubble2.get();
}

}  // namespace game
