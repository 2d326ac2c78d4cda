/*
 * Binds the shared washing script to the dish values and exposes its steps and counters to the
 * engine through tables.
 */
#include "levels/WashingDishes/WashingDishes.h"

#include "kit/drag/MakeDraggable.h"
#include "levels/WashingDishes/DishWashing.h"
#include "levels/WashingDishes/WashingDishesDrag.h"

namespace game {

WashingDishes::WashingDishes() : WashingLevel(kDishWashing) {}

// The table is built on the first call and shared by later ones, so the returned reference stays
// valid.
const engine::MethodTable& WashingDishes::methods() const {
    static const engine::MethodTable table = washingMethods<WashingDishes>();
    return table;
}

const engine::FieldTable& WashingDishes::fields() const {
    static const engine::FieldTable table{engine::field("counter", &WashingDishes::counter),
                                          engine::field("counter2", &WashingDishes::counter2)};
    return table;
}

// False comes back when the named item is missing.
bool WashingDishes::addHandle(const std::string& name) {
    return makeDraggable<WashingDishesDrag>(engine(), name);
}

}  // namespace game
