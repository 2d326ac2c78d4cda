#include "kit/Celebration.h"

#include <algorithm>

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"
#include "kit/Motion.h"

namespace game::celebration {

std::string doneKey(int level) {
    return "DoneLevel" + std::to_string(level);
}

namespace {
// The star pops up big over the middle of the scene, shines for a moment, then flies to its place.
void flyTheStar(engine::Engine& engine) {
    constexpr float kBig = 1.6f;
    constexpr float kSmall = 0.5f;
    constexpr float kPop = 0.5f;
    constexpr float kShine = 0.9f;
    constexpr float kFlight = 0.8f;
    engine::Object& star = engine.world().create(kStar);
    star.sprite =
        engine::SpriteRenderer{.sprite = "glowingStar", .sortingOrder = 450, .size = {kBig, kBig}};
    if (motion::lessMotion(engine)) {
        // With less motion it does not fly: it is at its place at once, still.
        star.setPosition({kStarPlace.x, kStarPlace.y, 0.0f});
        star.setLocalScale({kSmall / kBig, kSmall / kBig, 1.0f});
        return;
    }
    star.setPosition({0.0f, 0.4f, 0.0f});
    star.setLocalScale({0.1f, 0.1f, 1.0f});
    engine::Tweens& tweens = engine.tweens();
    tweens.scale(star, {.to = {1.0f, 1.0f, 1.0f}, .time = kPop, .ease = engine::Ease::EaseOutBack});
    tweens.move(star, {.to = {kStarPlace.x, kStarPlace.y, 0.0f},
                       .time = kFlight,
                       .delay = kPop + kShine,
                       .ease = engine::Ease::EaseOutSine});
    const float rest = kSmall / kBig;
    tweens.scale(star, {.to = {rest, rest, 1.0f},
                        .time = kFlight,
                        .delay = kPop + kShine,
                        .ease = engine::Ease::EaseOutSine});
}
}  // namespace

void levelDone(engine::Engine& engine, int level) {
    cheer(engine);
    flyTheStar(engine);
    if (level >= 1 && level <= kLevels && engine.settings().getInt(doneKey(level)) != 1)
        engine.settings().setInt(doneKey(level), 1);
}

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
    // Without a sprite box there is nothing to fit, so the target comes back unchanged.
    if (!box) return to;
    const engine::Vec3 at = button.position();
    const engine::Camera& camera = engine.camera();
    const engine::Vec3 eye = camera.position();
    const float limitX = camera.halfWidth() - kMargin;
    const float limitY = engine::Camera::kHalfHeight - kMargin;
    // The box reaches this far from the button's position on each side, once drawn at `scale`.
    const float left = (at.x - box->min.x) * scale, right = (box->max.x - at.x) * scale;
    const float down = (at.y - box->min.y) * scale, up = (box->max.y - at.y) * scale;
    // With the eye at 0, a half width of 8 and a button reaching 1.1 to each side, x is held
    // between -6.3 and 6.3. The max keeps the upper bound from falling below the lower, which
    // std::clamp requires; a button too wide for the view rests at the lower bound.
    to.x = std::clamp(to.x, eye.x - limitX + left,
                      std::max(eye.x - limitX + left, eye.x + limitX - right));
    to.y = std::clamp(to.y, eye.y - limitY + down,
                      std::max(eye.y - limitY + down, eye.y + limitY - up));
    return to;
}

}  // namespace game::celebration
