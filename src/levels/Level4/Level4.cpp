/*
 * Runs the repair as a chain of flights, drops and timers. A tool flies in, its AddDrag step gives
 * it a handle, and the chain then waits until Level4Drag lands the tool and calls the next step.
 * The screwdriver is used twice, so D1 and D2 in GameManager tell its two drop rows apart.
 * Drilling needs no input: Apply, Stop and the step after it follow each other on delays.
 */
#include "levels/Level4/Level4.h"

#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "flow/LevelUnlock.h"
#include "kit/drag/MakeDraggable.h"
#include "levels/Level4/Level4Drag.h"

namespace game {

using engine::Axes;
using engine::Ease;

namespace {
/// Every tool's flight: 1.3 s with a springy landing, x and y only.
engine::TweenArgs flight(float x, float y) {
    // The z of 0 is ignored because of the axes, so each tool keeps its own depth.
    return {.to = {x, y, 0.0f}, .time = 1.3f, .ease = Ease::EaseOutElastic, .axes = Axes::XY};
}
}  // namespace

void Level4::onStart() {
    GameManager& gm = GameManager::Instance(engine());
    // The turns are stored outside this level, so both are cleared before play; one left true
    // would enable a driver row before its screw is ready.
    gm.D1 = false;
    gm.D2 = false;
    play("waterDipSound");
    play("watr");
    play("watr2");
    setTapButton("pipe", true);
    downArrow(-0.02f, -0.32f);  // the old pipe, and later where the new one goes
}

void Level4::clickPipe() {
    // Switched off before the flight starts, so further taps cannot restart this step.
    setTapButton("pipe", false);
    hideArrow(engine::Color::white(0.0f));
    move("pipe", flight(7.9f, -1.57f), &Level4::NewPipeCome);
    play("task4");
}

void Level4::NewPipeCome() {
    move("NewPipe", flight(3.6f, -0.245f), &Level4::AddDrag1);
}

void Level4::AddDrag1() {
    // The new pipe goes through makeDraggable instead of offerTool, so "Arrow1" is not shown for
    // it; Level4Drag likewise leaves that cue alone for this tool.
    makeDraggable<Level4Drag>(engine(), "NewPipe");
}

void Level4::ScrewCome() {
    move("Screw1", flight(3.6f, -0.55f), &Level4::AddDrag2);
}

void Level4::AddDrag2() {
    offerTool("Screw1");
}

void Level4::ScrewCome2() {
    move("Screw2", flight(3.6f, -0.55f), &Level4::AddDrag3);
}

void Level4::AddDrag3() {
    offerTool("Screw2");
}

void Level4::ScrewDriver() {
    move("Driver", flight(2.7f, -0.58f), &Level4::AddDrag4);
}

void Level4::AddDrag4() {
    offerTool("Driver");
    // Selects the driver row that aims at "Screw1" and leads to Apply1; landing there clears the
    // flag again.
    GameManager::Instance(engine()).D1 = true;
}

void Level4::Apply1() {
    drill("Screw1", &Level4::Stop1);
}

void Level4::Stop1() {
    stopDrilling(&Level4::Reposition);
}

void Level4::Reposition() {
    // The driver's entry point, as a local position: its parent sits at the origin.
    if (engine::Object* driver = engine().find("Driver"))
        driver->setLocalPosition({2.7f, -0.58f, 0.0f});
    // The driver can be taken again 2.6 s after Apply1: 2 s of drilling, 0.3 s after the stop and
    // 0.3 s here.
    invoke(&Level4::AddDrag5, 0.3f);
}

void Level4::AddDrag5() {
    offerTool("Driver");
    GameManager::Instance(engine()).D2 = true;
}

void Level4::Apply2() {
    drill("Screw2", &Level4::Stop2);
}

void Level4::Stop2() {
    stopDrilling(&Level4::DriverOut);
}

void Level4::DriverOut() {
    // The cheer plays as the driver leaves, but the glue waits for the 1.3 s flight to end.
    move("Driver", flight(7.7f, -0.58f), &Level4::GlueCome);
    celebrate("task2", "particle4");
}

void Level4::GlueCome() {
    move("glue", flight(2.4f, -1.06f), &Level4::AddDrag6);
}

void Level4::AddDrag6() {
    offerTool("glue");
}

void Level4::GlueOut() {
    move("glue", flight(7.7f, -0.58f), &Level4::NextCome);
    celebrate("task3", "particle4");
}

void Level4::NextCome() {
    slideNextIn(3.58f, 0.72f, 4);
}

void Level4::clickNext() {
    finishLevel(engine(), "Level5Lock");
}

void Level4::offerTool(const char* name) const {
    engine::Object* tool = engine().find(name);
    // A missing tool gets no cue either, so the arrow never shows without something to take.
    if (tool == nullptr) return;
    tool->addBehaviour<Level4Drag>();
    setAlpha("Arrow1", 1.0f);
}

void Level4::drill(const char* screw, void (Level4::*stop)()) {
    play("drillSound");
    // The shake loops back and forth with no end of its own; stopDrilling has to stop it.
    if (engine::Object* driver = engine().find("Driver"))
        engine().tweens().shake(*driver, {.amount = {0.02f, 0.02f, 0.0f},
                                          .time = 1.0f,
                                          .ease = Ease::EaseInBounce,
                                          .loop = engine::Loop::PingPong});
    // The screw landed at 0.4 of its size and shrinks to 0.2 between 1.0 s and 1.4 s, before the
    // drilling stops at 2 s.
    scale(screw, {.to = {0.2f, 0.2f, 1.0f}, .time = 0.4f, .delay = 1.0f, .axes = Axes::XY});
    // Here stop is the parameter, not the inherited sound call. It is scheduled even when the
    // driver is not found, so the chain goes on.
    invoke(stop, 2.0f);
}

void Level4::stopDrilling(void (Level4::*then)()) {
    stop("drillSound");
    if (engine::Object* driver = engine().find("Driver")) engine().tweens().stop(*driver);
    invoke(then, 0.3f);
}

const engine::MethodTable& Level4::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(Level4, clickPipe), SK_METHOD(Level4, NewPipeCome), SK_METHOD(Level4, AddDrag1),
        SK_METHOD(Level4, ScrewCome), SK_METHOD(Level4, AddDrag2),    SK_METHOD(Level4, ScrewCome2),
        SK_METHOD(Level4, AddDrag3),  SK_METHOD(Level4, ScrewDriver), SK_METHOD(Level4, AddDrag4),
        SK_METHOD(Level4, Apply1),    SK_METHOD(Level4, Stop1),       SK_METHOD(Level4, Reposition),
        SK_METHOD(Level4, AddDrag5),  SK_METHOD(Level4, Apply2),      SK_METHOD(Level4, Stop2),
        SK_METHOD(Level4, DriverOut), SK_METHOD(Level4, GlueCome),    SK_METHOD(Level4, AddDrag6),
        SK_METHOD(Level4, GlueOut),   SK_METHOD(Level4, NextCome),    SK_METHOD(Level4, clickNext)};
    return table;
}

}  // namespace game
