#pragma once
// Base of the behaviours that run a whole scene (the levels, the menu, the level selection): the
// screen is forced to landscape every frame before the scene's own per-frame work.

#include "kit/LevelBehaviour.h"

namespace game {

class SceneController : public LevelBehaviour {
public:
    void onUpdate() final {
        keepLandscape();
        everyFrame();
    }

protected:
    /// The controller's own per-frame checks, after the orientation.
    virtual void everyFrame() {}
};

}  // namespace game
