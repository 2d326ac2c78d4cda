/*
 * Opens level-selection buttons in return for a watched video. A press goes from askToUnlock
 * through the parents' gate to OnPressed, which asks for the video; its outcome comes back later
 * to reward() or unsucesfull(). The index into rewardedBtn travels along the whole way. Both
 * reward() and the check at scene start end in unlock(), so an entry looks the same whether it was
 * earned just now or long ago.
 */
#include "flow/RewardedVideo.h"

#include "ads/AdCalls.h"
#include "engine/BehaviourRef.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "flow/GameManager.h"
#include "flow/ParentGate.h"

namespace game {

void RewardedVideo::onStart() {
    checkSceneUnlocking();
}

// Callers must pass an i below rewardedBtn.size(), as it is not checked here. Unlocking an entry
// twice changes nothing more.
void RewardedVideo::unlock(std::size_t i) {
    engine::Object* button = rewardedBtn[i].get();
    if (button == nullptr) return;
    button->setActive(false);
    if (engine::Object* parent = button->parent(); parent != nullptr && parent->button) {
        parent->button->enabled = true;
        parent->button->interactable = true;
    }
    // ReferceBtn may be the shorter list: with two images, entry 2 opens and no image is hidden.
    if (i < ReferceBtn.size())
        if (engine::Object* image = ReferceBtn[i].get()) image->setActive(false);
}

void RewardedVideo::checkSceneUnlocking() {
    for (std::size_t i = 0; i < rewardedBtn.size(); ++i) {
        const engine::Object* button = rewardedBtn[i].get();
        // The object's name is the key, so renaming a button in the scene loses the unlocks stored
        // under its old name.
        if (button != nullptr && engine().settings().getInt(button->name()) == 1) unlock(i);
    }
}

void RewardedVideo::askToUnlock(std::int32_t value) {
    ParentGate::ask(engine(), GatePurpose::RewardedVideo,
                    [self = engine::BehaviourRef<RewardedVideo>(*this), value] {
                        if (RewardedVideo* r = self.get()) r->OnPressed(value);
                    });
}

void RewardedVideo::OnPressed(std::int32_t value) {
    GameManager::Instance(engine()).activeReward = value;
    AdCalls* ads = AdCalls::instance(engine());
    if (ads == nullptr) {
        engine().log().write("RewardedVideo: no ad controller to show a video");
        return;
    }
    // The reward is kept for this button: by the time the video's outcome comes, another
    // button may have been pressed and activeReward moved on.
    auto earned = [self = engine::BehaviourRef<RewardedVideo>(*this), value] {
        if (RewardedVideo* r = self.get()) r->reward(value);
    };
    ads->ShowRewardedAd(earned, engine::callbackTo(*this, &RewardedVideo::unsucesfull));
}

void RewardedVideo::Sucess() {
    // Pays the button pressed last. After presses on 0 and then 2 this rewards 2, whereas the
    // callback made in OnPressed for 0 still rewards 0.
    reward(GameManager::Instance(engine()).activeReward);
}

void RewardedVideo::reward(std::int32_t k) {
    // With three buttons, 0 to 2 pass, while -1 and 3 are only logged.
    if (k < 0 || static_cast<std::size_t>(k) >= rewardedBtn.size()) {
        engine().log().write("RewardedVideo: no rewarded button " + std::to_string(k));
        return;
    }
    engine::Object* button = rewardedBtn[k].get();
    if (button == nullptr) return;
    // The key is what lets checkSceneUnlocking open this entry again at the next start; unlock()
    // alone changes just the scene in hand.
    engine().settings().setInt(button->name(), 1);
    unlock(static_cast<std::size_t>(k));
    engine().log().write(
        "-----------------------------Video completed - Offer a reward to the "
        "player-----------------------");
    engine().log().write("here" + object().name());
}

void RewardedVideo::unsucesfull() {
    if (engine::Object* image = nointernet.get()) image->setActive(true);
    invoke(&RewardedVideo::turnoffimage, kNoInternetSeconds);
}

void RewardedVideo::turnoffimage() {
    if (engine::Object* image = nointernet.get()) image->setActive(false);
}

const engine::MethodTable& RewardedVideo::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(RewardedVideo, checkSceneUnlocking), SK_METHOD(RewardedVideo, askToUnlock),
        SK_METHOD(RewardedVideo, OnPressed),           SK_METHOD(RewardedVideo, Sucess),
        SK_METHOD(RewardedVideo, unsucesfull),         SK_METHOD(RewardedVideo, turnoffimage),
    };
    return table;
}

const engine::FieldTable& RewardedVideo::fields() const {
    using engine::field;
    // Scene data refers to the fields by these strings, so their spelling must stay as it is.
    static const engine::FieldTable table{
        field("rewardedBtn", &RewardedVideo::rewardedBtn),
        field("ReferceBtn", &RewardedVideo::ReferceBtn),
        field("nointernet", &RewardedVideo::nointernet),
    };
    return table;
}

}  // namespace game
