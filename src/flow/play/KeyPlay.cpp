#include "flow/play/KeyPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "flow/ParentGate.h"
#include "flow/play/KeyChoices.h"
#include "kit/hints/WaitingMove.h"

namespace game {

namespace {
engine::Vec2 worldAt(const engine::Engine& engine, engine::Vec2 screen) {
    const engine::Vec3 w = engine.camera().screenToWorld({screen.x, screen.y, 0.0f});
    return {w.x, w.y};
}

// Whether a press made now reaches the button rather than another one over it: a button still
// on its way in (the finale's end buttons bounce in past one another) may lie over it for a
// moment, and would take the press instead.
bool nothingElseTakes(const engine::Engine& engine, const engine::Object& button) {
    const engine::Vec3 at = engine.camera().worldToScreen(engine::pressPoint(button));
    const engine::Object* hit = engine.pointer().hitTest({at.x, at.y});
    for (const engine::Object* o = hit; o != nullptr; o = o->parent())
        if (o == &button) return true;
    return hit == nullptr || !engine::Pointer::answersPress(*hit);
}
}  // namespace

void KeyPlay::install(engine::Engine& engine) {
    engine.app().onKeys([&engine] { ensure(engine); });
    if (easyPlay(engine)) ensure(engine);
}

KeyPlay* KeyPlay::of(engine::Engine& engine) {
    const engine::ObjectRef& made = engine.services().get<Live>().object;
    engine::Object* o = made.get();
    return o != nullptr && !o->destroyPending() ? o->behaviour<KeyPlay>() : nullptr;
}

KeyPlay& KeyPlay::ensure(engine::Engine& engine) {
    if (KeyPlay* found = of(engine)) return *found;
    engine::ObjectRef& made = engine.services().get<Live>().object;
    engine::World& world = engine.world();
    engine::Object& root = world.create(kObjectName);
    world.keepAcrossLoads(root);
    auto& play = root.addBehaviour<KeyPlay>();
    play.ring_.build(engine, root);
    made = engine::ObjectRef(&root);
    return play;
}

bool KeyPlay::easyPlay(const engine::Engine& engine) {
    return engine.settings().getInt(kEasyPlayKey) == 1;
}

void KeyPlay::setEasyPlay(engine::Engine& engine, bool on) {
    engine.settings().setInt(kEasyPlayKey, on ? 1 : 0);
    if (on) ensure(engine);
}

void KeyPlay::onUpdate() {
    // What the pointer step did this frame is read before the finger moves on, so the finger's
    // own press is never taken for a child's tap.
    if (easyPlay(engine())) watchTaps();
    finger_.step(engine());
    for (engine::GameKey key : engine().app().keysPressed()) {
        if (key == engine::GameKey::Action)
            playNext();
        else
            moveFocus(key);
    }
    showFocus();
}

bool KeyPlay::playNext() {
    if (finger_.busy() || ParentGate::shown(engine()) != nullptr) return false;
    if (engine().pointer().isDown()) return false;  // a child's finger is on the screen
    if (keyplay::playsMoves(engine()))
        if (const std::optional<hints::WaitingMove> move = hints::waitingMove(engine()))
            return finger_.play(engine(), *move);
    if (keyplay::choiceNow(engine())) {
        // A choice the child has not seen the ring on yet: this press only shows where it is.
        const engine::Object* button = focused();
        if (button == nullptr) return true;
        return nothingElseTakes(engine(), *button) && finger_.tap(engine(), *button);
    }
    if (engine::Object* button = keyplay::buttonNow(engine()))
        return nothingElseTakes(engine(), *button) && finger_.tap(engine(), *button);
    return false;
}

const engine::Object* KeyPlay::focused() const {
    return ring_.shown() ? engine().world().resolve(focus_) : nullptr;
}

void KeyPlay::moveFocus(engine::GameKey direction) {
    const std::optional<keyplay::Choice> choice = keyplay::choiceNow(engine());
    if (!choice || ParentGate::shown(engine()) != nullptr) return;
    const auto& buttons = choice->buttons;
    auto at = std::find(buttons.begin(), buttons.end(), focus_);
    std::size_t i =
        at != buttons.end() ? static_cast<std::size_t>(at - buttons.begin()) : choice->start;
    // A row, left to right, that goes round: every button is a few presses away either way.
    const bool back = direction == engine::GameKey::Left || direction == engine::GameKey::Up;
    if (ring_.shown()) i = (i + (back ? buttons.size() - 1 : 1)) % buttons.size();
    focus_ = buttons[i];
}

void KeyPlay::showFocus() {
    const std::optional<keyplay::Choice> choice = keyplay::choiceNow(engine());
    if (!choice || ParentGate::shown(engine()) != nullptr) return ring_.hide();
    const auto& buttons = choice->buttons;
    if (std::find(buttons.begin(), buttons.end(), focus_) == buttons.end())
        focus_ = buttons[choice->start];
    if (const engine::Object* button = engine().world().resolve(focus_)) ring_.around(*button);
}

bool KeyPlay::onPlayArea(const engine::Object* hit) const {
    if (engine().pointer().topPanel() != nullptr) return false;  // a panel holds every press
    for (const engine::Object* o = hit; o != nullptr; o = o->parent())
        if (o->tapButton || o->button || o->name() == ParentGate::kObjectName) return false;
    return true;
}

// Easy play: a short tap that no button or panel took plays the waiting move.
void KeyPlay::watchTaps() {
    const engine::Pointer& pointer = engine().pointer();
    const engine::Ticks now = engine().time().ticks();
    if (pointer.pressedThisFrame() && !finger_.busy()) {
        tapFrom_.reset();
        // Let go in the same frame, the press has no object any more: where it was tells.
        const engine::Object* hit =
            pointer.isDown() ? pointer.pressedObject() : pointer.hitTest(pointer.screenPosition());
        if (onPlayArea(hit) && ParentGate::shown(engine()) == nullptr)
            tapFrom_ = worldAt(engine(), pointer.screenPosition());
        tapAt_ = now;
    }
    if (!tapFrom_ || pointer.isDown()) return;
    const engine::Vec2 to = worldAt(engine(), pointer.screenPosition());
    const bool tap = engine::toSeconds(now - tapAt_) <= kTapSeconds &&
                     std::hypot(to.x - tapFrom_->x, to.y - tapFrom_->y) <= kTapReach;
    tapFrom_.reset();
    if (!tap || !keyplay::playsMoves(engine())) return;
    if (const std::optional<hints::WaitingMove> move = hints::waitingMove(engine()))
        finger_.play(engine(), *move);
}

}  // namespace game
