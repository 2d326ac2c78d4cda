/*
 * Runs the finale as two phases joined by callbacks. The board phase ends when s6_Drag1 calls
 * Step20; the table phase then loops from SettingStart through the hand's trip, AddDrag1, the
 * landing in Level5Drag, HandBack and Again, one round per item. The item number is kept twice:
 * counterw does the counting, and its copy in GameManager::Counterw is what the drag handles
 * compare with, so SettingStart must keep the two equal.
 */
#include "levels/Level5/Level5.h"

#include "engine/BehaviourRef.h"
#include "engine/Log.h"
#include "flow/GameManager.h"
#include "flow/ParentGate.h"
#include "kit/drag/MakeDraggable.h"
#include "levels/Level5/Level5Drag.h"
#include "levels/Level5/s6_Drag1.h"

namespace game {

using engine::Ease;

namespace {
std::string item(int n) {
    return "item" + std::to_string(n);
}
}  // namespace

void Level5::onStart() {
    counterw = 0;
    invoke(&Level5::addDrag, 1.0f);
}

void Level5::addDrag() {
    for (int i = 1; i <= kPieces; ++i) makeDraggable<s6_Drag1>(engine(), "K" + std::to_string(i));
}

void Level5::Step20() {
    engine().log().write(" DONE  ... ");
    invoke(&Level5::SettingStart, 0.2f);
}

void Level5::SettingStart() {
    ++counterw;
    if (counterw >= 1 && counterw <= kItems) setAlpha(item(counterw), 1.0f);
    GameManager& gm = GameManager::Instance(engine());
    // The seventh call, after the sixth item has landed and the hand has gone back, ends the loop:
    // 7 > 6, so both counters drop to 0, a value no itsTurn<1> to itsTurn<6> matches.
    if (counterw > kItems) {
        counterw = 0;
        gm.Counterw = counterw;
        BtnsCome();
        return;
    }
    gm.Counterw = counterw;  // before the hand moves: AddDrag1 reads it, if it comes at once
    moveHand(4.21f, &Level5::AddDrag1);
}

void Level5::AddDrag1() {
    makeDraggable<Level5Drag>(engine(), item(GameManager::Instance(engine()).Counterw));
}

// Named in each row of Level5Drag as the step after a landing. Again waits for the end of this
// trip, so the next item shows only when the hand is away.
void Level5::HandBack() {
    moveHand(10.9f, &Level5::Again);
}

// Either the tween calls the step on completion or the last line calls it directly, never both.
// Without a hand, HandBack therefore runs Again and SettingStart within the same call.
void Level5::moveHand(float x, void (Level5::*then)()) {
    // The hand only carries the items on screen: without it the table still gets set (where a
    // failed lookup would end the step), and the broken scene is told once.
    if (move("hand", {.to = {x, 0.36f, 0.0f}, .time = 1.0f, .axes = engine::Axes::XY}, then) !=
        nullptr)
        return;
    if (!toldNoHand_) engine().log().write("Level5: no \"hand\"; the items come without it");
    toldNoHand_ = true;
    (this->*then)();
}

void Level5::Again() {
    SettingStart();
}

void Level5::BtnsCome() {
    for (const EndButton& b : kEndButtons)
        move(b.name, {.to = {b.at.x, b.at.y, 0.0f},
                      .time = 1.0f,
                      .delay = b.delay,
                      .ease = Ease::EaseOutBounce,
                      .axes = engine::Axes::XY});
    // Switched on here and not when the tweens complete, so "Reply", which waits 1 s before it
    // sets off, is already on during the wait.
    for (const EndButton& b : kEndButtons) setTapButton(b.name, true);
    celebrate("task4", "particle1");
    celebrateLevelDone(5);  // the whole game is done
}

void Level5::clickHome() {
    leaveSceneTo(engine(), BuildIndex::MainMenu);
}

void Level5::clickReply() {
    leaveSceneTo(engine(), BuildIndex::Intro);
}

void Level5::askRate() {
    ParentGate::ask(engine(), GatePurpose::StorePage,
                    engine::callbackTo(*this, &Level5::clickRate));
}

void Level5::clickRate() {
    openStorePage(engine(), storePage);
}

const engine::MethodTable& Level5::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(Level5, addDrag),  SK_METHOD(Level5, Step20),    SK_METHOD(Level5, SettingStart),
        SK_METHOD(Level5, AddDrag1), SK_METHOD(Level5, HandBack),  SK_METHOD(Level5, Again),
        SK_METHOD(Level5, BtnsCome), SK_METHOD(Level5, clickHome), SK_METHOD(Level5, clickReply),
        SK_METHOD(Level5, askRate),  SK_METHOD(Level5, clickRate)};
    return table;
}

const engine::FieldTable& Level5::fields() const {
    static const engine::FieldTable table{engine::field("storePage", &Level5::storePage)};
    return table;
}

}  // namespace game
