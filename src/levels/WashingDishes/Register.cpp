/*
 * Makes the dish-washing controller and its drag handle known to the engine's behaviour registry.
 */
#include "engine/BehaviourRegistry.h"
#include "levels/WashingDishes/WashingDishes.h"
#include "levels/WashingDishes/WashingDishesDrag.h"

namespace game {

void registerWashingDishes(engine::BehaviourRegistry& registry) {
    registry.add<WashingDishes>();
    registry.add<WashingDishesDrag>();
}

}  // namespace game
