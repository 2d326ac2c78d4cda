#pragma once
// Put on every level scene: reports the scene's start to analytics, and offers scene changes to
// the scene's controls (each passes the build index to go to).

#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class NextSceneCalling : public engine::Behaviour {
    SK_BEHAVIOUR(NextSceneCalling)
public:
    void onStart() override;

    /// Leaves for build index `temp` through the loading scene, at once.
    void CallingFromSelectionScene(std::int32_t temp);
    /// Remembers `temp` for the loading scene and opens build index 22 two seconds later.
    void CallingFromOtherScene(std::int32_t temp);
    /// Opens build index 22.
    void CallingScene();
    /// A click sound hook for controls; it plays nothing.
    void AudioClick();

    const engine::MethodTable& methods() const override;
};

}  // namespace game
