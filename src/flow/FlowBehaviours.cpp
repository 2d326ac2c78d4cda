/*
 * Gives the registry the flow's behaviour classes, so that scenes can attach them by name. It only
 * fills the registry; no behaviour is made or started here.
 */
#include "flow/FlowBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "flow/AppConstants1.h"
#include "flow/BackKey.h"
#include "flow/BgSoundController.h"
#include "flow/ChildPicker.h"
#include "flow/ChildrenCorner.h"
#include "flow/BubbleToy.h"
#include "flow/LeaveLevel.h"
#include "flow/LoadingS.h"
#include "flow/MainMenu.h"
#include "flow/NextSceneCalling.h"
#include "flow/ParentsCorner.h"
#include "flow/PlaySound.h"
#include "flow/RestScene.h"
#include "flow/RewardedVideo.h"
#include "flow/Scene1.h"
#include "flow/SlectionNew.h"
#include "flow/SplashPanel.h"
#include "flow/loadingSCene.h"

namespace game {

// A new flow behaviour that a scene attaches needs its line here as well as its include.
// LeaveLevel has none because its pop-up is built in code, which adds the behaviour directly.
void registerFlow(engine::BehaviourRegistry& registry) {
    registry.add<PlaySound>();
    registry.add<NextSceneCalling>();
    registry.add<MainMenu>();
    registry.add<ParentsCorner>();
    registry.add<ChildrenCorner>();
    registry.add<ChildPicker>();
    registry.add<Scene1>();
    registry.add<SplashPanel>();
    registry.add<SlectionNew>();
    registry.add<RewardedVideo>();
    registry.add<AppConstants1>();
    registry.add<BgSoundController>();
    registry.add<loadingSCene>();
    registry.add<LoadingS>();
    registry.add<BubbleToy>();
    registry.add<PopBubble>();
    registry.add<RestScene>();
}

}  // namespace game
