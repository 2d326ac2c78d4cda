/*
 * Runs the menu by switching panels and buttons on and off: opening a panel turns the menu's
 * buttons off, and closing it asks setMenuButtons to turn them on again. That request is refused
 * while the parents' corner is active, whichever panel has just closed. The flag check separately
 * keeps the exit pop-up away while the policy is open. Rating and the parents' corner go through
 * ParentGate, which calls back into this object once the answer is right.
 */
#include "flow/MainMenu.h"

#include "ads/Analytics.h"
#include "ads/VornAdHandler.h"
#include "engine/Application.h"
#include "engine/BehaviourRef.h"
#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "flow/ChildPicker.h"
#include "flow/GameManager.h"
#include "flow/ParentGate.h"
#include "kit/Sound.h"

namespace game {

namespace {
using engine::Ease;
using engine::Loop;
// Where the exit pop-up rests, in world units: in view at x 1.26, or far to the right at x 10.6.
constexpr engine::Vec3 kPopShown{1.26f, 0.1f, 0.0f};
constexpr engine::Vec3 kPopAway{10.6f, 0.0f, 0.0f};
constexpr float kPopSeconds = 1.5f;
}  // namespace

void MainMenu::onStart() {
    engine().camera().setAspect(1.5f);
    // A child's game gives no consent for personalised ads, and no tap behind a gate is a
    // parent's verifiable consent: false, always.
    VornAdHandler::initializeSDK(engine(), false);
    // From here on the back key may bring the exit pop-up; CloseBtn sets the same flag again after
    // the policy panel.
    check = true;
    sound::playGuarded(engine(), "BgS");
    setTapButton("Play", true);
    setTapButton("Rate", true);
    setTapButton("ParentsButton", true);
    ChildPicker::showMenuButton(engine());
    move("drop",
         {.to = {2.95f, -2.28f, 0.0f}, .speed = 1.0f, .ease = Ease::Linear, .loop = Loop::Loop});
}

void MainMenu::ExitPopUp() {
    if (!check || !engine().app().canQuit()) return;
    // The panel is enabled before the slide begins, so presses are held during the 1.5 s it takes
    // to arrive.
    setPopShown(true);
    slidePop(kPopShown);
    setMenuButtons(false);
}

void MainMenu::setPopShown(bool shown) const {
    if (engine::Object* pop = find("pop"); pop != nullptr && pop->panel)
        pop->panel->enabled = shown;
}

void MainMenu::setMenuButtons(bool enabled) const {
    enabled = enabled && !cornerOpen();  // the policy panel closed over the corner: still covered
    if (engine::Object* policies = find("PrivacyPolicies"); policies != nullptr && policies->button)
        policies->button->enabled = enabled;
    setTapButton("Play", enabled);
    setTapButton("Rate", enabled);
    setTapButton("ParentsButton", enabled);
}

bool MainMenu::cornerOpen() const {
    const engine::Object* corner = parentsCorner.get();
    // A scene without a corner object counts as closed, so its buttons can still be enabled.
    return corner != nullptr && corner->activeSelf();
}

void MainMenu::askParentsCorner() {
    // Only a right answer runs the callback. A gate closed any other way drops it, and the menu
    // stays as it was.
    ParentGate::ask(engine(), GatePurpose::ParentsCorner,
                    engine::callbackTo(*this, &MainMenu::openParentsCorner));
}

void MainMenu::openParentsCorner() {
    if (engine::Object* corner = parentsCorner.get()) corner->setActive(true);
    setMenuButtons(false);
}

void MainMenu::closeParentsCorner() {
    // The corner must go before the buttons are asked for: setMenuButtons looks at cornerOpen and
    // would keep them off if it were still active.
    if (engine::Object* corner = parentsCorner.get()) corner->setActive(false);
    setMenuButtons(true);
}

void MainMenu::No() {
    // Presses are let through at once, while the pop-up is still gliding away, so the child need
    // not wait 1.5 s to play.
    setPopShown(false);
    slidePop(kPopAway);
    setMenuButtons(true);
}

// A new slide replaces the one under way; anything else moving the pop-up goes on.
void MainMenu::slidePop(engine::Vec3 to) {
    // Without this, No within 1.5 s of ExitPopUp would leave two tweens pulling the same object to
    // different places.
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
    // Makes ExitPopUp return early, so the exit pop-up cannot slide in together with the policy
    // panel.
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
    // The target is stored before the load is asked for: Loading is only the stop on the way, and
    // Intro is the scene meant to follow it.
    GameManager::Instance(engine()).sceneNumber = indexOf(BuildIndex::Intro);
    Analytics::LogLevelStart(engine(), "MainMenu");
    engine().scenes().load(indexOf(BuildIndex::Loading));
}

void MainMenu::WhoPlays() {
    // As in clickPlay, a second tap while a load is pending asks for nothing more.
    if (engine().scenes().loadPending()) return;
    engine().scenes().load(indexOf(BuildIndex::ChildPicker));
}

void MainMenu::askRate() {
    ParentGate::ask(engine(), GatePurpose::StorePage,
                    engine::callbackTo(*this, &MainMenu::clickRate));
}

void MainMenu::clickRate() {
    openStorePage(engine(), storePage);
}

const engine::MethodTable& MainMenu::methods() const {
    // Built on the first call and shared by every menu object afterwards; a new handler needs its
    // entry here as well as its declaration.
    static const engine::MethodTable table{
        SK_METHOD(MainMenu, clickPlay),
        SK_METHOD(MainMenu, WhoPlays),
        SK_METHOD(MainMenu, askRate),
        SK_METHOD(MainMenu, clickRate),
        SK_METHOD(MainMenu, ExitPopUp),
        SK_METHOD(MainMenu, Yes),
        SK_METHOD(MainMenu, No),
        SK_METHOD(MainMenu, PrivacyPolicy),
        SK_METHOD(MainMenu, CloseBtn),
        SK_METHOD(MainMenu, askParentsCorner),
        SK_METHOD(MainMenu, openParentsCorner),
        SK_METHOD(MainMenu, closeParentsCorner),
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
        field("parentsCorner", &MainMenu::parentsCorner),
    };
    return table;
}

}  // namespace game
