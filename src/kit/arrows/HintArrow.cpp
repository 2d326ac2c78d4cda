/*
 * Moves a hint arrow to a place and restarts its bob there, or changes its visibility. The bob
 * belongs to an effect behaviour that reads the arrow's position when it starts, so each pointing
 * swaps in a fresh effect after the move.
 */
#include "kit/arrows/HintArrow.h"

#include "engine/Engine.h"
#include "engine/tween/Tweens.h"
#include "kit/arrows/ArrowEffects.h"

namespace game::hint {

namespace {
void setColour(engine::Object& arrow, engine::Color c) {
    if (arrow.sprite) arrow.sprite->color = c;
}

template <class Effect>
void point(engine::Engine& engine, const char* name, float pX, float pY) {
    engine::Object* arrow = engine.find(name);
    if (arrow == nullptr) return;
    setColour(*arrow, engine::Color::white(0.0f));  // hidden while it jumps
    engine.tweens().stop(*arrow);                   // ends the previous bob at once
    // Either effect may be left from an earlier pointing; one that stayed would add up with the
    // new one.
    if (auto* old = arrow->behaviour<DownArrowEffect>()) arrow->removeBehaviour(*old);
    if (auto* old = arrow->behaviour<LeftArrowEffect>()) arrow->removeBehaviour(*old);
    // Must come after the tween is stopped and before the effect is added, as the bob swings from
    // this position.
    arrow->setPosition({pX, pY, 0.0f});
    arrow->addBehaviour<Effect>();
    setColour(*arrow, engine::Color::white(1.0f));
}
}  // namespace

void pointDown(engine::Engine& engine, float pX, float pY) {
    point<DownArrowEffect>(engine, kArrow, pX, pY);
}
void pointLeft(engine::Engine& engine, float pX, float pY) {
    point<LeftArrowEffect>(engine, kArrowLeft, pX, pY);
}
void pointRight(engine::Engine& engine, float pX, float pY) {
    point<LeftArrowEffect>(engine, kArrowRight, pX, pY);
}

void show(engine::Engine& engine) {
    if (engine::Object* arrow = engine.find(kArrow)) setColour(*arrow, engine::Color::white(1.0f));
}

// Changes colour only: the arrow keeps its place and its bob, so show brings it back as it was.
void hide(engine::Engine& engine, engine::Color hidden) {
    if (engine::Object* arrow = engine.find(kArrow)) setColour(*arrow, hidden);
}

}  // namespace game::hint
