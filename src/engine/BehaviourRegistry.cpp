/*
 * Builds behaviours through the factory stored under their class name; an unknown name gives
 * nullptr, not an error.
 */
#include "engine/BehaviourRegistry.h"

namespace engine {

std::unique_ptr<Behaviour> BehaviourRegistry::create(std::string_view className) const {
    auto it = factories_.find(className);
    return it != factories_.end() ? it->second() : nullptr;
}

bool BehaviourRegistry::has(std::string_view className) const {
    return factories_.find(className) != factories_.end();
}

}  // namespace engine
