/*
 * Turns queued pointer events into hook calls on the object that was hit, and into taps. In step()
 * a press picks its target through hitTest(); the drags and the release then go to that same
 * target wherever the pointer has moved, and a tap follows only if the release still hits it. The
 * target is held as an id and resolved at each use, since game code may destroy it in between.
 * stepOverlay() works on the same queue and held state for a paused frame, but sends presses to
 * the overlay instead.
 */
#include "engine/Pointer.h"

#include "engine/AudioSystem.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameCodeFailures.h"
#include "engine/Overlay.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {

namespace {
// The values index kNames in callAll, so both must keep the same order.
enum class Hook { Press, Drag, Release };

void callAll(Object& o, Hook hook) {
    static constexpr std::string_view kNames[] = {"onPress", "onDrag", "onRelease"};
    o.forEachBehaviour([hook](Behaviour* b) {
        if (!b->readyForEvent()) return;
        callGameCode(*b, kNames[static_cast<int>(hook)], [b, hook] {
            switch (hook) {
                case Hook::Press:
                    b->onPress();
                    break;
                case Hook::Drag:
                    b->onDrag();
                    break;
                case Hook::Release:
                    b->onRelease();
                    break;
            }
        });
    });
}

// A disabled or non-interactable control doesn't count as hit, so the press passes through to
// whatever lies beneath it, in the UI or in the world.
bool uiTakesPointer(const Object& o) {
    if (!o.uiRect) return false;
    if (o.button && o.button->enabled && o.button->interactable) return true;
    return o.slider && o.slider->interactable;
}

// Whether `o` is `panel` or lies inside it; everything does when there is no panel.
bool inside(const Object& o, const Object* panel) {
    if (panel == nullptr) return true;
    for (const Object* p = &o; p != nullptr; p = p->parent())
        if (p == panel) return true;
    return false;
}

// What a world press may hit: an enabled collider, or a tap button's sprite.
std::optional<Aabb> worldHitBox(const Object& o) {
    // An enabled collider decides alone: the sprite's box of a tap button counts only when there
    // is no such collider.
    if (o.collider && o.collider->enabled) return Physics::worldBox(o);
    if (o.tapButton && o.sprite) return spriteBox(o);
    return std::nullopt;
}
}  // namespace

Object* Pointer::pressedObject() const {
    return engine_->world().resolve(pressed_);
}

Object* Pointer::lastPressed() const {
    return engine_->world().resolve(lastPressed_);
}

// The last enabled panel visited wins, and from then on hitTest() considers only objects inside
// it.
Object* Pointer::topPanel() const {
    Object* top = nullptr;  // later in the hierarchy is drawn on top
    engine_->world().forEachActive([&](Object& o) {
        if (!o.destroyPending() && o.panel && o.panel->enabled) top = &o;
    });
    return top;
}

Object* Pointer::hitUi(Vec3 world, const Object* within) const {
    Object* hit = nullptr;  // later in the hierarchy is drawn on top
    engine_->world().forEachActive([&](Object& o) {
        if (o.destroyPending() || !uiTakesPointer(o) || !inside(o, within)) return;
        // uiTakesPointer() has already required a uiRect, which the box is worked out from.
        if (uiBox(o)->containsXY({world.x, world.y})) hit = &o;
    });
    return hit;
}

// The higher sorting order wins, then the lower z: order 2 at z 5 beats order 1 at z -1, while at
// equal order z -1 beats z 0. An object without a sprite counts as order 0.
Object* Pointer::hitWorld(Vec3 world, const Object* within) const {
    Object* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0.0f;
    engine_->world().forEachActive([&](Object& o) {
        if (o.destroyPending() || o.uiRect || !inside(o, within)) return;
        auto box = worldHitBox(o);
        if (!box || !box->containsXY({world.x, world.y})) return;
        const int order = o.sprite ? o.sprite->sortingOrder : 0;
        const float z = o.position().z;
        // Visiting in hierarchy order, so ">=" on ties lets the later object win.
        if (best == nullptr || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = &o;
            bestOrder = order;
            bestZ = z;
        }
    });
    return best;
}

Object* Pointer::hitTest(Vec2 screen) const {
    const Vec3 world = engine_->camera().screenToWorld({screen.x, screen.y, 0.0f});
    const Object* panel = topPanel();
    if (Object* ui = hitUi(world, panel)) return ui;
    return hitWorld(world, panel);
}

bool Pointer::answersPress(const Object& o) {
    if (uiTakesPointer(o)) return true;
    if (o.tapButton && o.tapButton->enabled) return true;
    bool hears = false;
    o.forEachBehaviour([&hears](const Behaviour* b) {
        hears = hears || (b->isActiveAndEnabled() && b->hearsPointer());
    });
    return hears;
}

bool Pointer::takesPress(Vec2 screen) const {
    const Object* hit = hitTest(screen);
    return hit != nullptr && answersPress(*hit);
}

void Pointer::press(Vec2 screen) {
    Object* hit = hitTest(screen);
    pressed_ = hit != nullptr ? hit->id() : ObjectId{};
    lastPressed_ = pressed_;
    // Judged before the hooks run, because onPress may disable or change the very thing that
    // answered.
    lastPressAnswered_ = hit != nullptr && answersPress(*hit);
    if (hit != nullptr) callAll(*hit, Hook::Press);
}

void Pointer::release() {
    Object* target = pressedObject();
    // Cleared before any game code runs, so a hook that asks for pressedObject() during the
    // release finds nothing held.
    pressed_ = {};
    if (target == nullptr || target->destroyPending()) return;
    callAll(*target, Hook::Release);
    if (target->destroyPending() || !target->activeInHierarchy()) return;
    // Tested after onRelease, so a panel opened or an object moved by that hook can still prevent
    // the tap.
    const bool over = hitTest(position_) == target;
    if (!over) return;
    const std::string name = target->name();  // the calls may rename, change or destroy it
    bool tapped = false;
    if (target->tapButton && target->tapButton->enabled) {
        tapped = true;
        // Sent from a copy, as is the action list below, because the receiver may alter or remove
        // the component while it is being read.
        const TapButton tap = *target->tapButton;
        engine_->sendMessage(tap.target, tap.message, std::nullopt, "tap button \"" + name + "\"");
    }
    if (target->button && target->button->enabled && target->button->interactable) {
        tapped = true;
        const auto actions = target->button->onClick;
        for (const ClickAction& a : actions)
            engine_->sendMessage(a.target, a.method, a.argument, "button \"" + name + "\"");
    }
    // One sound per release, even when the object is both a tap button and a UI button.
    if (tapped && !tapSound_.empty()) engine_->audio().playOwn(tapSound_);
}

void Pointer::stepOverlay(Overlay& overlay) {
    // A press held when the pause begins gets its onRelease here but no tap, as release() is
    // bypassed.
    if (Object* held = pressedObject(); held != nullptr && !held->destroyPending()) {
        pressed_ = {};
        callAll(*held, Hook::Release);
    }
    pressed_ = {};
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        queue_.pop_front();
        position_ = e.screen;
        if (e.type == PointerEvent::Type::Down && !down_) {
            down_ = true;
            const Vec3 w = engine_->camera().screenToWorld({e.screen.x, e.screen.y, 0.0f});
            overlay.overlayPress({w.x, w.y});
            if (!engine_->paused()) {
                // The press that closed the overlay ends with it: the game's next press is a
                // new one, and the lifting of this finger means nothing to the game.
                down_ = false;
                // Events still queued wait for the next pointer step. With Down and Up queued, a
                // Down that ends the pause leaves the Up behind; step() then finds down_ false and
                // only moves the position.
                break;
            }
        } else if (e.type == PointerEvent::Type::Up) {
            down_ = false;
        }
    }
}

void Pointer::step() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    bool moved = false;  // since the press or the last drag step
    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        queue_.pop_front();
        if (e.type == PointerEvent::Type::Down && !down_) {
            position_ = e.screen;
            down_ = true;
            pressedThisFrame_ = true;
            moved = false;
            press(e.screen);
        } else if (e.type == PointerEvent::Type::Up && down_) {
            // A quick flick brings its last move and the lift in one frame: that move is a
            // drag step like any other, so a drop it reaches still lands.
            if (moved) drag();
            position_ = e.screen;
            down_ = false;
            releasedThisFrame_ = true;
            release();
        } else {
            // A second Down while held, or an Up with nothing held, also lands here and changes
            // only the position.
            moved = moved || e.type == PointerEvent::Type::Move;
            position_ = e.screen;
        }
    }
    // The frame of a press has no drag of its own; a move made in that frame shows in the next
    // frame's drag through position_.
    if (down_ && !pressedThisFrame_) drag();
}

void Pointer::drag() {
    Object* target = pressedObject();
    if (target == nullptr || target->destroyPending()) return;
    if (target->slider && target->slider->interactable && target->uiRect) {
        const Aabb box = *uiBox(*target);
        const float x = engine_->camera().screenToWorld({position_.x, position_.y, 0}).x;
        // The value is the pointer's share of the box's width, clamped to 0..1: with a box from 2
        // to 6, x = 5 gives 0.75, and x = 7 gives 1.25, kept as 1.
        const float v = (x - box.min.x) / (box.max.x - box.min.x);
        target->slider->value = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    }
    callAll(*target, Hook::Drag);
}

}  // namespace engine
