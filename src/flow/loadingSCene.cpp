/*
 * Runs the loading bar as two tweens chained by completion callbacks: onStart begins the first
 * half, halfway begins the second, and full clears the captions and banner and sets full_. From
 * then on onUpdate loads the scene as soon as no leave question is up. GameManager::sceneNumber is
 * read at the middle and again at the end, so it must be set before this scene opens.
 */
#include "flow/loadingSCene.h"

#include "ads/AdPlacement.h"
#include "ads/VornAdHandler.h"
#include "engine/Application.h"
#include "engine/BehaviourRef.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "flow/LeaveLevel.h"

namespace game {

void loadingSCene::showText(const engine::ObjectRef& text, bool shown) const {
    if (engine::Object* o = text.get(); o != nullptr && o->text) o->text->enabled = shown;
}

void loadingSCene::onStart() {
    if (engine().app().internetReachable()) {
        showText(loadingAd, true);
        showText(loading, false);
    }
    FillBarFilling();
    VornAdHandler::showMREC(engine());
}

// `then` runs only from the tween's completion, so the bar needs an image for loading to move on.
void loadingSCene::fillTo(float amount, void (loadingSCene::*then)()) {
    engine::Object* bar = fillBar.get();
    if (bar == nullptr || !bar->image) return;
    engine().tweens().fill(*bar, {.to = amount,
                                  .time = kHalfSeconds,
                                  .ease = engine::Ease::Linear,
                                  .onComplete = engine::callbackTo(*this, then)});
}

void loadingSCene::FillBarFilling() {
    if (engine::Object* bar = fillBar.get(); bar != nullptr && bar->image) bar->image->fill = 0.0f;
    fillTo(0.5f, &loadingSCene::halfway);
}

void loadingSCene::ComplateLoading() {
    fillTo(1.0f, &loadingSCene::full);
}

void loadingSCene::halfway() {
    GameManager& game = GameManager::Instance(engine());
    // Counted before the placement is asked, so it judges this screen's own number: a stored 4 is
    // passed as 5.
    ++game.currentaddnumber;
    ComplateLoading();
    if (AdPlacement::of(engine()).interstitialAllowed(engine(), game.sceneNumber,
                                                      game.currentaddnumber))
        VornAdHandler::showSuccessInterstitial(engine());
}

void loadingSCene::full() {
    showText(loadingAd, false);
    showText(loading, false);
    VornAdHandler::hideMREC(engine());
    full_ = true;
    // Tried at once, so with no question up the load is asked for without waiting for another
    // update.
    onUpdate();
}

void loadingSCene::onUpdate() {
    if (!full_ || LeaveLevel::shown(engine()) != nullptr) return;
    // Cleared first, so later updates don't ask for the load again.
    full_ = false;
    engine().scenes().load(GameManager::Instance(engine()).sceneNumber);
}

const engine::MethodTable& loadingSCene::methods() const {
    static const engine::MethodTable table{SK_METHOD(loadingSCene, FillBarFilling),
                                           SK_METHOD(loadingSCene, ComplateLoading)};
    return table;
}

const engine::FieldTable& loadingSCene::fields() const {
    using engine::field;
    static const engine::FieldTable table{field("fillBar", &loadingSCene::fillBar),
                                          field("loading", &loadingSCene::loading),
                                          field("loadingAd", &loadingSCene::loadingAd)};
    return table;
}

}  // namespace game
