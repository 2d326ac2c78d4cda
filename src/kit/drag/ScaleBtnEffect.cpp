#include "kit/drag/ScaleBtnEffect.h"

#include "engine/Engine.h"

namespace game {

void ScaleBtnEffect::onStart() {
    const engine::Vec3 s = object().localScale();
    engine().tweens().scale(object(), {.to = {1.1f, 1.1f, s.z},
                                       .time = 0.5f,
                                       .ease = engine::Ease::EaseOutElastic,
                                       .loop = engine::Loop::PingPong});
}

}  // namespace game
