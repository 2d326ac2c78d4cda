/*
 * Drives the washing of two items as a chain of short steps, each of which does its part and then
 * arranges the next through a timed call, a tween's completion, a newly added drag handle or the
 * tap button. One tap counter serves both taps, so the same click handler fills the sink first and
 * rinses later. The item number and the sink and rack flags live in GameManager, where other
 * objects can read them, and must be set before the steps that depend on them.
 */
#include "levels/Washing/WashingLevel.h"

#include <array>
#include <charconv>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

namespace game {

namespace {
using namespace washing;

constexpr float kFadeWait = 0.051f;  // between two steps of the bubble fade
constexpr float kFadeStep = 0.03f;
constexpr float kRinseTime = 1.5f;
constexpr float kNextDelay = 1.0f;  // from the water stopping to the next tool or item

// Game time as the log shows it: the shortest text that reads back as the same float.
std::string timeText(double seconds) {
    std::array<char, 32> text{};
    auto end =
        engine::writeNumber(text.data(), text.data() + text.size(), static_cast<float>(seconds));
    return std::string(text.data(), end.ptr);
}

// Skips a missing object or sprite. The alpha may end slightly below zero.
void lowerAlpha(engine::Object* o, float by) {
    if (o != nullptr && o->sprite) o->sprite->color = engine::Color::white(o->sprite->color.a - by);
}
}  // namespace

void WashingLevel::onStart() {
    counter = 0;
    counter2 = 0;
    GameManager& game = GameManager::Instance(engine());
    game.*values_.toSink = false;
    game.*values_.toRack = false;
    setTapButton("tap", false);
    invoke(&WashingLevel::WashingStart, values_.firstStart);
}

// Called once per item and once more to finish: counter goes 0 to 1, 1 to 2, then 3 exceeds 2, so
// it returns to 0 and "Next" comes.
void WashingLevel::WashingStart() {
    ++counter;
    GameManager& game = GameManager::Instance(engine());
    if (counter > 2) {
        counter = 0;
        game.Counter = counter;
        NextCome();
        return;
    }
    // Must be set before AddDrag1, which builds the item's name from it.
    game.Counter = counter;
    invoke(&WashingLevel::AddDrag1, 0.5f);
}

// The flag goes up once the handle is on; a missing item leaves it false.
void WashingLevel::AddDrag1() {
    if (addHandle(currentItem())) GameManager::Instance(engine()).*values_.toSink = true;
}

void WashingLevel::TapOn() {
    setTapButton("tap", true);
    downArrow(kTapArrow.x, kTapArrow.y);
}

void WashingLevel::clickTap() {
    ++counter2;
    logTapCount();
    // Switched off until TapOn or WashingPaltes turns it on again, so repeated clicks don't
    // advance counter2 while water runs.
    setTapButton("tap", false);
    if (counter2 == 1) {
        hideArrow();
        runWater(true);
        invoke(&WashingLevel::TapOff, values_.waterRuns);
    } else if (counter2 == 2) {
        if (values_.rinseResetsAtOnce)
            counter2 = 0;
        else
            logTapCount();  // the second tap writes its count twice
        hideArrow();
        runWater(true);
        // Set before the fade starts, because A ends as soon as the first layer's alpha is not
        // above zero.
        if (values_.rinseBubbles)
            for (int i : {1, 2})
                if (engine::Object* b = bubble(i); b != nullptr && b->sprite)
                    b->sprite->color = engine::Color::white(*values_.rinseBubbles);
        startRoutine(A());
        // Timed separately from the fade: from alpha 1, steps of 0.03 take 34 rounds of 0.051 s,
        // about 1.73 s, so bubbles can outlast the water.
        invoke(&WashingLevel::TapOffPlate2, kRinseTime);
    }
}

void WashingLevel::TapOff() {
    runWater(false);
    setAlpha("waterLayer", 1.0f);
    invoke(&WashingLevel::AddDragOnSoap, kNextDelay);
    celebrate(values_.tapOff.sound, values_.tapOff.burst);
}

void WashingLevel::AddDragOnSoap() {
    addHandle("cleaner");
}

void WashingLevel::RotateCleaner() {
    rotate("cleaner", {.to = {0, 0, 50}, .time = 0.4f, .axes = engine::Axes::Z},
           &WashingLevel::SoapDrop);
}

void WashingLevel::SoapDrop() {
    play("soapP");
    play("CleanerS");
    invoke(&WashingLevel::RotateCleanerback, values_.pouring);
}

void WashingLevel::RotateCleanerback() {
    stop("soapP");
    stop("CleanerS");
    // The bottle turns upright from 0.3 to 0.7 s and flies home from 1.0 s, so the two tweens
    // don't overlap.
    rotate("cleaner", {.to = {0, 0, 0}, .time = 0.4f, .delay = 0.3f, .axes = engine::Axes::Z});
    move("cleaner",
         {.to = values_.bottleHome,
          .time = 0.2f,
          .delay = 1.0f,
          .ease = engine::Ease::EaseOutElastic},
         &WashingLevel::AddDragOnSponge);
    celebrate(values_.bottleBack.sound, values_.bottleBack.burst);
}

void WashingLevel::AddDragOnSponge() {
    addHandle("sponge");
}

void WashingLevel::SpongeBack() {
    if (values_.spongeBackCheers) engine().log().write("gama");
    move("sponge", {.to = values_.spongeHome, .time = 0.2f, .ease = engine::Ease::EaseOutElastic},
         &WashingLevel::WashingPaltes);
    if (values_.spongeBackCheers) celebrate(values_.spongeBack.sound, values_.spongeBack.burst);
}

// By now counter2 is 1, so the next click takes the rinse branch.
void WashingLevel::WashingPaltes() {
    setTapButton("tap", true);
    downArrow(kTapArrow.x, kTapArrow.y);
}

engine::Routine WashingLevel::A() {
    co_await engine::wait(kFadeWait);
    engine().log().write(timeText(engine().time().now()));
    // Only the first layer decides the end; the second follows it step for step.
    for (;;) {
        // Looked up afresh each round, so a layer that disappears during the wait ends the fade.
        engine::Object* first = bubble(1);
        if (first == nullptr || !first->sprite || !(first->sprite->color.a > 0.0f)) co_return;
        lowerAlpha(first, kFadeStep);
        lowerAlpha(bubble(2), kFadeStep);
        if (values_.fadeStepsLogged) engine().log().write("Alpja");
        co_await engine::wait(kFadeWait);
    }
}

void WashingLevel::TapOffPlate2() {
    // Either here or in clickTap the count returns to 0, so the next item's first tap counts as 1.
    if (!values_.rinseResetsAtOnce) counter2 = 0;
    runWater(false);
    setAlpha("waterLayer", 0.0f);
    invoke(&WashingLevel::AddDrag2, kNextDelay);
    celebrate(values_.rinsed.sound, values_.rinsed.burst);
}

void WashingLevel::AddDrag2() {
    if (addHandle(currentItem())) GameManager::Instance(engine()).*values_.toRack = true;
}

void WashingLevel::NextCome() {
    slideNextIn(values_.nextAt.x, values_.nextAt.y);
}

void WashingLevel::clickNext() {
    leaveSceneTo(engine(), values_.nextScene);
}

engine::Object* WashingLevel::bubble(int which) const {
    return engine().find(which == 1 ? "Bubble1" : "Bubble2");
}

// Joins the item name and number, as "Plate" and 2 give "Plate2".
std::string WashingLevel::currentItem() const {
    return values_.item + std::to_string(GameManager::Instance(engine()).Counter);
}

void WashingLevel::logTapCount() const {
    if (values_.tapCountLogged) engine().log().write(std::to_string(counter2));
}

// The tap's water: its jets and the running-water sound.
void WashingLevel::runWater(bool on) const {
    for (const std::string& jet : values_.jets) on ? play(jet) : stop(jet);
    on ? play("tapSound") : stop("tapSound");
}

}  // namespace game
