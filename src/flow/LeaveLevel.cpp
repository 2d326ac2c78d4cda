/*
 * Asks whether to leave the level, in a pop-up built by code the first time it is needed. The
 * pop-up is kept across scene loads and hidden rather than destroyed, so later calls to ask() show
 * the same one. It remembers the scene it was asked in and closes itself once another is active.
 */
#include "flow/LeaveLevel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GrownUpTexts.h"
#include "kit/HoldButton.h"
#include "kit/UiObjects.h"

namespace game {

namespace {
const engine::Color kInk{0.45f, 0.28f, 0.22f, 1.0f};
const engine::Color kShade{0.2f, 0.12f, 0.16f, 0.55f};
}  // namespace

LeaveLevel* LeaveLevel::shown(engine::Engine& engine) {
    return engine.findBehaviour<LeaveLevel>(kObjectName);  // found only while active
}

void LeaveLevel::ask(engine::Engine& engine) {
    LeaveLevel* pop = nullptr;
    // shown() misses a hidden pop-up, so the search goes through all objects of that name. One
    // that is not persistent or is about to be destroyed is not reused.
    for (engine::Object* o : engine.world().findAll(kObjectName))
        if (o->persistent() && !o->destroyPending()) pop = o->behaviour<LeaveLevel>();
    if (pop == nullptr) pop = &build(engine);
    pop->scene_ = engine.scenes().activeIndex();
    pop->object().setActive(true);
    engine.log().write("Leave this level? asked");
}

LeaveLevel& LeaveLevel::build(engine::Engine& engine) {
    engine::World& world = engine.world();
    engine::Object& root = world.create(kObjectName);
    world.keepAcrossLoads(root);
    // Stays hidden until ask() has stored the scene, which onUpdate compares against.
    root.setActive(false);
    root.uiRect = engine::UiRect{{9.0f, 6.0f}};
    ui::panel(root, kObjectName, "No");
    auto& pop = root.addBehaviour<LeaveLevel>();
    ui::image(ui::object(world, "LeaveShade", root, {}, {9.0f, 6.0f}), "", kShade);
    ui::image(ui::object(world, "LeavePanel", root, {0, -0.2f, 0}, {5.4f, 3.4f}), "panel");
    ui::text(ui::object(world, "LeaveText", root, {0, 0.85f, 0}, {4.8f, 0.6f}), texts::kLeaveLevel,
             0.42f, kInk);
    engine::Object& yes = ui::object(world, "LeaveYes", root, {-1.25f, -0.55f, 0}, {1.3f, 1.3f});
    ui::image(yes, "home");
    ui::button(yes, "", "");
    // Yes is called through the HoldButton by object and method name, while No is the button's own
    // call.
    auto& hold = yes.addBehaviour<HoldButton>();
    hold.target = kObjectName;
    hold.method = "Yes";
    engine::Object& no = ui::object(world, "LeaveNo", root, {1.25f, -0.55f, 0}, {1.3f, 1.3f});
    ui::image(no, "play");
    ui::button(no, kObjectName, "No");
    return pop;
}

// Closed before leaving, because the pop-up outlives the scene and would otherwise still be active
// over the loading scene.
void LeaveLevel::Yes() {
    close("going home");
    leaveSceneTo(engine(), BuildIndex::MainMenu);
}

void LeaveLevel::No() {
    close("staying");
}

// Every way out passes here, and the log tells them apart by the reason.
void LeaveLevel::close(const char* why) {
    object().setActive(false);
    engine().log().write(std::string("Leave this level? ") + why);
}

void LeaveLevel::onUpdate() {
    // A scene that changed under it (the level's own end, a loading screen's bar) takes it away.
    if (engine().scenes().activeIndex() != scene_) close("closed with its scene");
}

const engine::MethodTable& LeaveLevel::methods() const {
    static const engine::MethodTable table{SK_METHOD(LeaveLevel, Yes), SK_METHOD(LeaveLevel, No)};
    return table;
}

}  // namespace game
