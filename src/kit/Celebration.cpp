#include "kit/Celebration.h"

#include <algorithm>

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "kit/Motion.h"

namespace game::celebration {

void cheer(engine::Engine& engine) {
    engine::Object* party = engine.find(kObject);
    if (party == nullptr) return;
    if (party->audio) party->audio->play();
    // With less motion the cheer comes with the item's own small burst, not a screen of rain.
    if (motion::lessMotion(engine)) return;
    for (engine::Object* confetti : party->children())
        if (confetti->activeSelf() && confetti->particles() != nullptr)
            confetti->particles()->play();
}

engine::Vec3 restingInside(const engine::Engine& engine, const engine::Object& button,
                           engine::Vec3 to, float scale) {
    const std::optional<engine::Aabb> box = engine::spriteBox(button);
    if (!box) return to;
    const engine::Vec3 at = button.position();
    const engine::Camera& camera = engine.camera();
    const engine::Vec3 eye = camera.position();
    const float limitX = camera.halfWidth() - kMargin;
    const float limitY = engine::Camera::kHalfHeight - kMargin;
    // The box reaches this far from the button's position on each side, once drawn at `scale`.
    const float left = (at.x - box->min.x) * scale, right = (box->max.x - at.x) * scale;
    const float down = (at.y - box->min.y) * scale, up = (box->max.y - at.y) * scale;
    to.x = std::clamp(to.x, eye.x - limitX + left,
                      std::max(eye.x - limitX + left, eye.x + limitX - right));
    to.y = std::clamp(to.y, eye.y - limitY + down,
                      std::max(eye.y - limitY + down, eye.y + limitY - up));
    return to;
}

}  // namespace game::celebration
