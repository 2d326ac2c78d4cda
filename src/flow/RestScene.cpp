#include "flow/RestScene.h"

#include "engine/BehaviourRef.h"
#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "flow/BgSoundController.h"
#include "flow/GameManager.h"
#include "flow/ParentGate.h"
#include "flow/ScreenTime.h"
#include "kit/Motion.h"

namespace game {

namespace {
// The sleepy "z"s rise a little and sink again, slowly.
constexpr float kDrift = 0.15f;
constexpr float kDriftSeconds = 2.5f;
}  // namespace

void RestScene::onStart() {
    engine().camera().setAspect(1.5f);
    const ScreenTime* time = ScreenTime::of(engine());
    closesTheDay_ = time != nullptr && time->resting();
    // The day's music gives way to the lullaby; the menu starts it again tomorrow.
    if (BgSoundController* music = BgSoundController::Instance(engine());
        music && music->object().audio)
        music->object().audio->stop();
    playGuarded("Lullaby");
    setTapButton("RestGrownUp", true);
    if (const engine::Object* z = find("Sleepy")) {
        const engine::Vec3 at = z->position();
        move("Sleepy", {.to = {at.x, at.y + motion::ornament(engine(), kDrift), at.z},
                        .time = kDriftSeconds,
                        .ease = engine::Ease::EaseOutSine,
                        .loop = engine::Loop::PingPong});
    }
}

void RestScene::everyFrame() {
    // A new day, or a grown-up let play go on: the kitchen wakes up.
    const ScreenTime* time = ScreenTime::of(engine());
    if (closesTheDay_ && time != nullptr && !time->resting() && !engine().scenes().loadPending())
        leaveSceneTo(engine(), BuildIndex::MainMenu);
}

void RestScene::askToPlayOn() {
    ParentGate::ask(engine(), GatePurpose::PlayOn, engine::callbackTo(*this, &RestScene::playOn));
}

void RestScene::playOn() {
    if (ScreenTime* time = ScreenTime::of(engine())) time->playOn();
}

const engine::MethodTable& RestScene::methods() const {
    static const engine::MethodTable table{SK_METHOD(RestScene, askToPlayOn),
                                           SK_METHOD(RestScene, playOn)};
    return table;
}

}  // namespace game
