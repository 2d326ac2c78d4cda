#include "flow/SlectionNew.h"

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "flow/AppConstants1.h"
#include "flow/GameManager.h"
#include "flow/PadlockPop.h"
#include "flow/ParentGate.h"
#include "kit/Celebration.h"
#include "kit/Sound.h"
#include "kit/hints/Beckon.h"

namespace game {

namespace {
constexpr float kWobbleDegrees = 12.0f;
constexpr float kWobbleSeconds = 0.5f;
constexpr float kWobblesPerSecond = 6.0f;
}  // namespace

void SlectionNew::onStart() {
    engine().camera().setAspect(1.5f);
    // Each level on its own: the keys decide, even if they skip one.
    int level = 1, popping = 0;
    for (const Card& c : cards()) {
        ++level;
        if (engine().settings().getInt(c.key) != 1) continue;
        if (engine::Object* button = c.button->get(); button != nullptr && button->button) {
            button->button->interactable = true;
            hideVideoOffer(*button);
        }
        if (engine::Object* padlock = c.padlock->get()) unlock(*padlock, level, popping);
    }
    showStars();
}

std::string SlectionNew::seenKey(int level) {
    return "Level" + std::to_string(level) + "Seen";
}

void SlectionNew::unlock(engine::Object& padlock, int level, int& order) {
    if (engine().settings().getInt(seenKey(level)) == 1) {
        padlock.setActive(false);
        return;
    }
    padlock.addBehaviour<PadlockPop>(order++);
    engine().settings().setInt(seenKey(level), 1);
}

void SlectionNew::showStars() {
    // The stars wait inactive in the scene, so they are looked up among every object.
    for (int level = 1; level <= celebration::kLevels; ++level)
        for (engine::Object* star : engine().world().findAll(kStar + std::to_string(level)))
            star->setActive(engine().settings().getInt(celebration::doneKey(level)) == 1);
}

void SlectionNew::callTheNextLevel() {
    called_ = true;
    for (int level = 1; level <= celebration::kLevels; ++level) {
        engine::Object* card = engine().find(kCard + std::to_string(level));
        if (card == nullptr || !card->button || !card->button->interactable) continue;
        if (engine().settings().getInt(celebration::doneKey(level)) == 1) continue;
        card->addBehaviour<Beckon>();
        return;
    }
}

std::array<SlectionNew::Card, 4> SlectionNew::cards() {
    return {{{AppConstants1::Level2Lock, &Lock1, &lock1Image},
             {AppConstants1::Level3Lock, &Lock2, &lock2Image},
             {AppConstants1::Level4Lock, &Lock3, &lock3Image},
             {AppConstants1::Level5Lock, &Lock4, &lock4Image}}};
}

void SlectionNew::everyFrame() {
    // Once every behaviour of the scene has started, so the video unlocks are in too.
    if (!called_) callTheNextLevel();
    const engine::Pointer& pointer = engine().pointer();
    if (!pointer.pressedThisFrame() || pointer.hitTest(pointer.screenPosition()) != nullptr)
        return;  // no new press, or one that something else took (an "Unlock" button)
    if (ParentGate::shown(engine()) != nullptr) return;  // the cards below it take no press
    if (engine::Object* padlock = padlockPressed(pointer.screenPosition())) wobble(*padlock);
}

engine::Object* SlectionNew::padlockPressed(engine::Vec2 screen) {
    const engine::Vec3 at = engine().camera().screenToWorld({screen.x, screen.y, 0.0f});
    for (const Card& c : cards()) {
        engine::Object* card = c.button->get();
        engine::Object* padlock = c.padlock->get();
        if (card == nullptr || padlock == nullptr || !padlock->activeInHierarchy()) continue;
        if (card->button && card->button->interactable) continue;
        const std::optional<engine::Aabb> box = engine::uiBox(*card);
        if (box && box->containsXY({at.x, at.y})) return padlock;
    }
    return nullptr;
}

void SlectionNew::wobble(engine::Object& padlock) {
    // Started afresh from upright, so quick taps never leave it tilted.
    engine().tweens().stop(padlock);
    padlock.setLocalRotation({});
    engine().tweens().shake(padlock, {.amount = {0.0f, 0.0f, kWobbleDegrees},
                                      .time = kWobbleSeconds,
                                      .frequency = kWobblesPerSecond,
                                      .of = engine::ShakeOf::Rotation});
    sound::play(engine(), "notYet");
}

void SlectionNew::hideVideoOffer(engine::Object& levelButton) {
    // The only buttons a level card carries are its "Unlock" video offers; on an open level a
    // child would watch an ad for nothing. The card itself still opens the level.
    for (engine::Object* child : levelButton.children())
        if (child->button) child->setActive(false);
}

void SlectionNew::LevelSelection(std::int32_t i) {
    GameManager::Instance(engine()).sceneNumber = i;
    engine().scenes().load(std::string("LoadingS"));
}

const engine::MethodTable& SlectionNew::methods() const {
    static const engine::MethodTable table{SK_METHOD(SlectionNew, LevelSelection)};
    return table;
}

const engine::FieldTable& SlectionNew::fields() const {
    using engine::field;
    static const engine::FieldTable table{
        field("Lock1", &SlectionNew::Lock1),
        field("Lock2", &SlectionNew::Lock2),
        field("Lock3", &SlectionNew::Lock3),
        field("Lock4", &SlectionNew::Lock4),
        field("lock1Image", &SlectionNew::lock1Image),
        field("lock2Image", &SlectionNew::lock2Image),
        field("lock3Image", &SlectionNew::lock3Image),
        field("lock4Image", &SlectionNew::lock4Image),
    };
    return table;
}

}  // namespace game
