#pragma once
// A second loading screen, driven by a slider that grows a fixed step each frame; when it is
// full the screen opens the first scene of level GameManager::SelectionJ (1 to 5). The game
// sets no SelectionJ, so no scene of it carries this screen.

#include "engine/ObjectRef.h"
#include "kit/LevelBehaviour.h"

namespace game {

class LoadingS : public LevelBehaviour {
    SK_BEHAVIOUR(LoadingS)
public:
    /// Added to the slider's value every frame (not every second).
    static constexpr float kStep = 0.006f;

    /// The progress shown, 0 to 1.
    engine::ObjectRef slider;
    /// The screen is still filling.
    bool isOK = true;
    /// Destroyed once the slider is full.
    engine::ObjectRef NativeImage;

    void onStart() override;
    void onUpdate() override;

    const engine::FieldTable& fields() const override;
};

}  // namespace game
