/*
 * Reports the active scene to analytics and offers two ways out: at once through leaveSceneTo, or
 * by storing the target in GameManager and loading BuildIndex::Other after a delay.
 */
#include "flow/NextSceneCalling.h"

#include "ads/Analytics.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "flow/GameManager.h"

namespace game {

void NextSceneCalling::onStart() {
    Analytics::LogGamePlay(engine(), engine().scenes().activeName());
}

void NextSceneCalling::CallingFromSelectionScene(std::int32_t temp) {
    // The cast checks nothing, so temp must already be a valid build index.
    leaveSceneTo(engine(), static_cast<BuildIndex>(temp));
}

void NextSceneCalling::CallingFromOtherScene(std::int32_t temp) {
    // Stored at once, though the load waits 2 s; another call in between replaces the target.
    GameManager::Instance(engine()).sceneNumber = temp;
    invoke(&NextSceneCalling::CallingScene, 2.0f);
}

void NextSceneCalling::CallingScene() {
    engine().scenes().load(indexOf(BuildIndex::Other));
}

void NextSceneCalling::AudioClick() {}

const engine::MethodTable& NextSceneCalling::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(NextSceneCalling, CallingFromSelectionScene),
        SK_METHOD(NextSceneCalling, CallingFromOtherScene),
        SK_METHOD(NextSceneCalling, CallingScene),
        SK_METHOD(NextSceneCalling, AudioClick),
    };
    return table;
}

}  // namespace game
