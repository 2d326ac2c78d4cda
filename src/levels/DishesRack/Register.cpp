/*
 * Adds the dish-rack level's controller and drag handle to the registry that the caller passes in.
 */
#include "engine/BehaviourRegistry.h"
#include "levels/DishesRack/DishesDrag.h"
#include "levels/DishesRack/DishesRack.h"
#include "levels/LevelBehaviours.h"

namespace game {

void registerDishesRack(engine::BehaviourRegistry& registry) {
    registry.add<DishesRack>();
    registry.add<DishesDrag>();
}

}  // namespace game
