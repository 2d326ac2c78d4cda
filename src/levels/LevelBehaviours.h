#pragma once
// Registers the level controllers and their drag handles. Each level folder registers its own
// classes (levels/<Name>/Register.cpp), so this list names folders, not headers.

namespace engine {
class BehaviourRegistry;
}

namespace game {

void registerLevels(engine::BehaviourRegistry& registry);

// Each level folder's own classes (levels/<Name>/Register.cpp).
void registerLevel1(engine::BehaviourRegistry& registry);
void registerWashingDishes(engine::BehaviourRegistry& registry);
void registerMiniGame(engine::BehaviourRegistry& registry);
void registerLevel3(engine::BehaviourRegistry& registry);
void registerLevel4(engine::BehaviourRegistry& registry);
void registerLevel5(engine::BehaviourRegistry& registry);
void registerLevelDrying(engine::BehaviourRegistry& registry);
void registerLevel2(engine::BehaviourRegistry& registry);
void registerDishesRack(engine::BehaviourRegistry& registry);

}  // namespace game
