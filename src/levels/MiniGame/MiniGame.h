#pragma once
// The utensil mini-game: nine utensils lie on the worktop, all pulsing and all draggable at
// once; each one dragged into the cutlery tray glides into its own slot with a cheer. When all
// nine are in, "Next" slides in after 3.5 s and leads on to the kitchen-cleaning scene.

#include <cstdint>

#include "kit/SceneController.h"

namespace game {

class MiniGame : public SceneController {
    SK_BEHAVIOUR(MiniGame)
public:
    static constexpr int kUtensils = 9;

    // Field names are the game's own.
    std::int32_t counter = 0;  ///< calls of SettingUtensil; back to 0 after 9
    bool ch = false;           ///< the end has been handled ("Next" is scheduled)

    void onStart() override;

    // Steps, called by name (delayed calls and the "Next" button).
    void SettingUtensil();
    void AddDrag1();
    void NextCome();
    void clickNext();

    const engine::MethodTable& methods() const override;

protected:
    /// Schedules "Next" once, when the ninth utensil is in.
    void everyFrame() override;
};

}  // namespace game
