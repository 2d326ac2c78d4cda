#pragma once
// Rewarded-video unlocks of the level selection: each rewarded button sits on the selection
// button it opens, and its object's name is its settings key. A video watched to its end
// stores the key, hides the button and its image, and opens the selection button for good.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace game {

class RewardedVideo : public engine::Behaviour {
    SK_BEHAVIOUR(RewardedVideo)
public:
    static constexpr float kNoInternetSeconds = 1.0f;

    /// The rewarded-video buttons (UI buttons, each a child of the button it opens).
    std::vector<engine::ObjectRef> rewardedBtn;
    /// Parallel to rewardedBtn: the image to hide when that entry is unlocked (may be empty).
    std::vector<engine::ObjectRef> ReferceBtn;
    /// The no-internet image, shown for a second when no video can be shown.
    engine::ObjectRef nointernet;

    void onStart() override;

    /// Hides the buttons whose keys are already stored and opens what they sit on.
    void checkSceneUnlocking();
    /// A rewarded button: the parents' gate first, then OnPressed(value).
    void askToUnlock(std::int32_t value);
    /// Shows the video of rewarded button `value` (its index in rewardedBtn).
    void OnPressed(std::int32_t value);
    /// The video of button GameManager::activeReward earned its reward.
    void Sucess();
    /// No network could show a video.
    void unsucesfull();
    void turnoffimage();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    /// Hides entry i and its image and opens the selection button below it.
    void unlock(std::size_t i);
    /// Stores the reward of entry k, unlocks it and says so in the log.
    void reward(std::int32_t k);
};

}  // namespace game
