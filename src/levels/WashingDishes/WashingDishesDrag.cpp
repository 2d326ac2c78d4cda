/*
 * Runs the shared washing drag handle on the dish values.
 */
#include "levels/WashingDishes/WashingDishesDrag.h"

#include "levels/WashingDishes/DishWashing.h"

namespace game {

WashingDishesDrag::WashingDishesDrag() : WashingDrag(kDishWashing) {}

}  // namespace game
