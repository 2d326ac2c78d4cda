#include "levels/MiniGame/UtensilColliderS.h"

#include <array>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "kit/NumberedName.h"
#include "kit/drag/DragCore.h"
#include "kit/drag/ScaleBtnEffect.h"
#include "levels/MiniGame/MiniGameDrag.h"

namespace game {

namespace {
struct Cheer {
    const char* sound;
    const char* burst;
};
// By the utensil's number; each also plays "task".
constexpr std::array<Cheer, 9> kCheers{{{"task4", "particle4"},
                                        {"task3", "particle4"},
                                        {"task2", "particle4"},
                                        {"task1", "particle3"},
                                        {"task2", "particle4"},
                                        {"task3", "particle1"},
                                        {"task4", "particle1"},
                                        {"task1", "particle3"},
                                        {"task2", "particle3"}}};
}  // namespace

void UtensilColliderS::onContactBegin(engine::Object& other) {
    // A utensil let go elsewhere may cross the tray on its glide home: that is not a placing.
    if (object().name() == kArea && !DragCore::glidingHome(other)) take(other);
}

bool UtensilColliderS::covers(const engine::Object& utensil) const {
    if (!object().collider || !object().collider->enabled || !utensil.collider ||
        !utensil.collider->enabled)
        return false;
    return engine::Physics::worldBox(object()).overlaps(engine::Physics::worldBox(utensil));
}

bool UtensilColliderS::take(engine::Object& utensil) {
    if (utensil.tag() != "utensil") return false;
    if (auto* pulse = utensil.behaviour<ScaleBtnEffect>()) utensil.removeBehaviour(*pulse);
    engine().tweens().pause(utensil);
    // Untagged and without a collider it can neither come in again nor be picked up again.
    if (utensil.collider) utensil.collider->enabled = false;
    utensil.setTag("Untagged");
    if (auto* drag = utensil.behaviour<MiniGameDrag>()) utensil.removeBehaviour(*drag);
    // The slot marker shares the utensil's parent, so its local position is the utensil's own.
    // Without one the utensil stays where it is but still counts (where a failed lookup would
    // end the step): the game must not stall, and the broken scene is told.
    if (const engine::Object* slot = find(utensil.name() + "a")) {
        const engine::Vec3 at = slot->localPosition();
        engine().tweens().move(utensil, {.to = {at.x, at.y, 0.0f},
                                         .time = 2.0f,
                                         .space = engine::Space::Local,
                                         .axes = engine::Axes::XY});
    } else {
        engine().log().write("UtensilColliderS: no slot marker \"" + utensil.name() + "a\"; " +
                             utensil.name() + " stays where it was let go");
    }
    const int n = trailingNumber(utensil.name());
    if (n >= 1 && n <= static_cast<int>(kCheers.size())) {
        play(kCheers[n - 1].sound);
        play(kCheers[n - 1].burst);
    }
    play("task");
    const engine::Vec3 s = utensil.localScale();
    engine().tweens().scale(utensil, {.to = {1.0f, 1.0f, s.z}, .time = 0.1f, .delay = 1.0f});
    ++GameManager::Instance(engine()).uten;
    return true;
}

}  // namespace game
