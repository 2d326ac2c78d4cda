#include "levels/Level3/Level3.h"

#include "engine/Engine.h"
#include "engine/World.h"
#include "flow/LevelUnlock.h"
#include "kit/cleaning/CleaningSpots.h"
#include "kit/cleaning/CleaningTools.h"
#include "kit/drag/MakeDraggable.h"
#include "levels/Level3/Level3Drag.h"

namespace game {

// One tool's job and what its completion does. The tool's values say which spots must pass
// which rule, and what it plays and sprays while held.
struct Level3::Step {
    const ToolValues& (*tool)();
    const char* toolSound;  ///< what rubbing with the tool sounds like, stopped with it
    const char* sound;      ///< played with "task"
    const char* burst;
    void (Level3::*next)();
    bool Level3::*flag;
};

namespace {
constexpr engine::Vec3 kToolPlace{3.5f, 0.43f, 0.0f};
}  // namespace

void Level3::onStart() {
    check1 = check2 = check3 = check4 = false;
    // The foam and bubble spots wait for their tools.
    if (!spots::setColliders(engine(), "support", false)) return;
    if (!spots::setColliders(engine(), "buble", false)) return;
    bringIn("Brush", &Level3::AddDrag1, 0.0f);
}

void Level3::everyFrame() {
    static constexpr Step kSteps[] = {
        {&BrushDrag::rules, "BrushSound", "task2", "particle1", &Level3::CleanerCome,
         &Level3::check1},
        {&CleanerDrag::rules, "SpraySound", "task3", "particle3", &Level3::Brush2Come,
         &Level3::check2},
        {&Brush2Drag::rules, "BrushSound", "task4", "particle4", &Level3::WaterSprayCome,
         &Level3::check3},
        {&WaterDrag::rules, "SpraySound", "task1", "particle1", &Level3::ClothCome,
         &Level3::check4},
    };
    for (const Step& step : kSteps)
        if (!check(step)) return;
}

bool Level3::check(const Step& step) {
    if (this->*step.flag) return true;
    const ToolValues& values = step.tool();
    for (const char* kind : values.work) {
        if (kind == nullptr) break;
        const std::optional<bool> done = spots::all(engine(), kind, values.done);
        if (!done) return false;
        if (!*done) return true;
    }
    engine::Object* tool = find(values.tool);
    if (tool == nullptr) return false;
    // The tool goes even from under the finger; its sound, spray and markers go with it.
    engine().world().destroy(*tool);
    stop(step.toolSound);
    if (!values.particles.empty()) stop(values.particles);
    spots::hideMarkers(engine());
    play("task");
    play(step.sound);
    play(step.burst);
    invoke(step.next, 0.4f);
    this->*step.flag = true;
    return true;
}

void Level3::bringIn(const char* tool, void (Level3::*then)(), float delay) {
    move(tool,
         {.to = kToolPlace, .time = 0.2f, .delay = delay, .ease = engine::Ease::EaseOutElastic},
         then);
}

void Level3::AddDrag1() {
    makeDraggable<BrushDrag>(engine(), "Brush");
}

void Level3::CleanerCome() {
    if (spots::setColliders(engine(), "support", true)) bringIn("Cleaner", &Level3::AddDrag2);
}

void Level3::AddDrag2() {
    makeDraggable<CleanerDrag>(engine(), "Cleaner");
}

void Level3::Brush2Come() {
    if (spots::setColliders(engine(), "buble", true)) bringIn("Brush2", &Level3::AddDrag3);
}

void Level3::AddDrag3() {
    makeDraggable<Brush2Drag>(engine(), "Brush2");
}

// The brush switched the stains off at half; the water must reach them again.
void Level3::WaterSprayCome() {
    if (spots::setColliders(engine(), "stain", true)) bringIn("Spray", &Level3::AddDrag4);
}

void Level3::AddDrag4() {
    makeDraggable<WaterDrag>(engine(), "Spray");
}

void Level3::ClothCome() {
    bringIn("Towel", &Level3::AddDrag5);
}

void Level3::AddDrag5() {
    makeDraggable<Level3Drag>(engine(), "Towel");
}

void Level3::ClothOut() {
    move("Towel", {.to = {9.9f, -2.2f, 0.0f}, .time = 1.0f, .delay = 0.5f}, &Level3::NextCome);
    play("task");
    play("task1");
    play("particle2");
}

void Level3::NextCome() {
    slideNextIn(3.44f, -2.15f, 3);
}

void Level3::clickNext() {
    finishLevel(engine(), "Level4Lock");
}

const engine::MethodTable& Level3::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(Level3, AddDrag1), SK_METHOD(Level3, CleanerCome),
        SK_METHOD(Level3, AddDrag2), SK_METHOD(Level3, Brush2Come),
        SK_METHOD(Level3, AddDrag3), SK_METHOD(Level3, WaterSprayCome),
        SK_METHOD(Level3, AddDrag4), SK_METHOD(Level3, ClothCome),
        SK_METHOD(Level3, AddDrag5), SK_METHOD(Level3, ClothOut),
        SK_METHOD(Level3, NextCome), SK_METHOD(Level3, clickNext),
    };
    return table;
}

}  // namespace game
