#include "flow/MainMenu.h"

#include "ads/Analytics.h"
#include "ads/VornAdHandler.h"
#include "flow/GameManager.h"
#include "kit/Sound.h"

namespace game {

namespace {
using engine::Ease;
using engine::Loop;
constexpr engine::Vec3 kPopShown{1.26f, 0.1f, 0.0f};
constexpr engine::Vec3 kPopAway{10.6f, 0.0f, 0.0f};
constexpr float kPopSeconds = 1.5f;
}  // namespace

void MainMenu::onStart() {
    engine().camera().setAspect(1.5f);
    VornAdHandler::initializeSDK(engine(), true);
    check = true;
    sound::playGuarded(engine(), "BgS");
    setTapButton("Play", true);
    setTapButton("Rate", true);
    move("drop",
         {.to = {2.95f, -2.28f, 0.0f}, .speed = 1.0f, .ease = Ease::Linear, .loop = Loop::Loop});
}

void MainMenu::everyFrame() {
    if (!check || !engine().app().backKeyReleased()) return;
    // Pressed again while shown, it plays the same slide to the same place.
    slidePop(kPopShown);
    setMenuButtons(false);
}

void MainMenu::setMenuButtons(bool enabled) const {
    if (engine::Object* policies = find("PrivacyPolicies"); policies != nullptr && policies->button)
        policies->button->enabled = enabled;
    setTapButton("Play", enabled);
    setTapButton("Rate", enabled);
}

void MainMenu::No() {
    slidePop(kPopAway);
    setMenuButtons(true);
}

// A new slide replaces the one under way; anything else moving the pop-up goes on.
void MainMenu::slidePop(engine::Vec3 to) {
    engine().tweens().stop(popSlide_);
    engine::Object* pop = find("pop");
    if (pop == nullptr) return;
    popSlide_ =
        engine().tweens().move(*pop, {.to = to, .time = kPopSeconds, .ease = Ease::EaseOutElastic});
}

void MainMenu::Yes() {
    engine().app().quit();
}

void MainMenu::PrivacyPolicy() {
    if (engine::Object* p = Policy.get()) p->setActive(true);
    if (engine::Object* c = CloseBtns.get()) c->setActive(true);
    check = false;
    setMenuButtons(false);
}

void MainMenu::CloseBtn() {
    if (engine::Object* p = Policy.get()) p->setActive(false);
    if (engine::Object* c = CloseBtns.get()) c->setActive(false);
    setMenuButtons(true);
    check = true;
}

void MainMenu::clickPlay() {
    // A quick double tap can land twice in one frame; the menu is already on its way out after
    // the first, and the level starts once.
    if (engine().scenes().loadPending()) return;
    GameManager::Instance().sceneNumber = indexOf(BuildIndex::Intro);
    Analytics::LogLevelStart(engine(), "MainMenu");
    engine().scenes().load(indexOf(BuildIndex::Loading));
}

void MainMenu::clickRate() {
    openStorePage(engine(), storePage);
}

const engine::MethodTable& MainMenu::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(MainMenu, clickPlay),     SK_METHOD(MainMenu, clickRate),
        SK_METHOD(MainMenu, Yes),           SK_METHOD(MainMenu, No),
        SK_METHOD(MainMenu, PrivacyPolicy), SK_METHOD(MainMenu, CloseBtn),
    };
    return table;
}

const engine::FieldTable& MainMenu::fields() const {
    using engine::field;
    static const engine::FieldTable table{
        field("Policy", &MainMenu::Policy),
        field("CloseBtns", &MainMenu::CloseBtns),
        field("check", &MainMenu::check),
        field("storePage", &MainMenu::storePage),
    };
    return table;
}

}  // namespace game
