#include "flow/FlowBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "flow/NextSceneCalling.h"
#include "flow/PlaySound.h"

namespace game {

void registerFlow(engine::BehaviourRegistry& registry) {
    registry.add<PlaySound>();
    registry.add<NextSceneCalling>();
}

}  // namespace game
