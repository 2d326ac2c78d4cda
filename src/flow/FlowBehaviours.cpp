#include "flow/FlowBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "flow/PlaySound.h"

namespace game {

void registerFlow(engine::BehaviourRegistry& registry) {
    registry.add<PlaySound>();
}

}  // namespace game
