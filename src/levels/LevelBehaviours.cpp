#include "levels/LevelBehaviours.h"

namespace game {

// One line per level folder, each declared beside its classes; the levels arrive one by one.
void registerLevels(engine::BehaviourRegistry& registry) {
    registerLevel1(registry);
    registerWashingDishes(registry);
    registerMiniGame(registry);
    registerLevel3(registry);
    registerLevel4(registry);
    registerLevel5(registry);
    registerLevelDrying(registry);
    registerLevel2(registry);
    registerDishesRack(registry);
}

}  // namespace game
