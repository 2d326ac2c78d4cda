/*
 * Polls once a frame from a single object that outlives scene loads. Each update first compares
 * the active scene with the last one seen and gives a newly entered level its home button, then
 * looks for a released back key. The key goes to the actions of the top panel or, with none open,
 * to the answer listed for the scene. The home button ends in the same leave question, reached by
 * object and method name.
 */
#include "flow/BackKey.h"

#include <iterator>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "flow/BuildIndex.h"
#include "flow/LeaveLevel.h"
#include "flow/MainMenu.h"
#include "kit/HoldButton.h"
#include "kit/UiObjects.h"

namespace game {

namespace {

using Answer = BackKey::Answer;

// Every scene of the game; any other (the gallery, the test scenes) ignores the key.
constexpr struct {
    BuildIndex scene;
    Answer answer;
} kAnswers[] = {
    {BuildIndex::MainMenu, Answer::ExitPopUp},
    {BuildIndex::Intro, Answer::LeavePopUp},
    {BuildIndex::LevelSelection, Answer::LeavePopUp},
    {BuildIndex::Loading, Answer::LeavePopUp},
    {BuildIndex::PlateWashing, Answer::LeavePopUp},
    {BuildIndex::DishDrying, Answer::LeavePopUp},
    {BuildIndex::Trash, Answer::LeavePopUp},
    {BuildIndex::DishWashing, Answer::LeavePopUp},
    {BuildIndex::DishRack, Answer::LeavePopUp},
    {BuildIndex::UtensilSorting, Answer::LeavePopUp},
    {BuildIndex::KitchenCleaning, Answer::LeavePopUp},
    {BuildIndex::PipeRepair, Answer::LeavePopUp},
    {BuildIndex::TableSetting, Answer::LeavePopUp},
};

// Relies on the levels being numbered without a gap: 4 to 12 count, while Loading at 3 and Rest at
// 13 fall outside.
bool isLevel(int index) {
    return index >= indexOf(BuildIndex::PlateWashing) && index <= indexOf(BuildIndex::TableSetting);
}

// The home button sits in a level's top right corner: away from the chores, which keep to the
// middle and the bottom, and from the top banner in the middle of the top edge.
constexpr engine::Vec3 kHomeAt{3.95f, 2.45f, 0.0f};
constexpr engine::Vec2 kHomeSize{0.8f, 0.8f};

}  // namespace

void BackKey::install(engine::Engine& engine) {
    engine::Object& o = engine.world().create(kObjectName);
    engine.world().keepAcrossLoads(o);
    o.addBehaviour<BackKey>();
}

BackKey::Answer BackKey::answerIn(int buildIndex) {
    // A scene missing from the table, such as Rest at 13, falls through to Nothing.
    for (const auto& a : kAnswers)
        if (indexOf(a.scene) == buildIndex) return a.answer;
    return Answer::Nothing;
}

void BackKey::AskToLeave() {
    LeaveLevel::ask(engine());
}

void BackKey::placeHomeButton() {
    engine::Object& home = engine().world().create(kHomeButton);
    home.setPosition(kHomeAt);
    home.uiRect = engine::UiRect{kHomeSize};
    ui::image(home, "home", engine::Color::white(0.6f));
    ui::button(home, "", "");
    auto& hold = home.addBehaviour<HoldButton>();
    // Both strings must match: the name install() gives the object, and the entry in methods().
    hold.target = kObjectName;
    hold.method = "AskToLeave";
}

void BackKey::onUpdate() {
    const int scene = engine().scenes().activeIndex();
    // Starts at -1, so the first scene counts as new too. A level entered again gets its button
    // only if another index was seen in between, as in 4, 3, 4.
    if (scene != scene_) {
        scene_ = scene;
        if (isLevel(scene)) placeHomeButton();
    }
    if (!engine().app().backKeyReleased()) return;
    if (const engine::Object* panel = engine().pointer().topPanel()) {
        const auto actions = panel->panel->onBack;  // the calls may close it
        for (const engine::ClickAction& a : actions)
            engine().sendMessage(a.target, a.method, a.argument, "the back key");
        // One press does one thing: an open panel uses up the key even when its list of actions is
        // empty, so the leave question never opens on top of it.
        return;
    }
    switch (answerIn(scene)) {
        case Answer::ExitPopUp:
            if (MainMenu* menu = engine().findBehaviour<MainMenu>("MainMenu")) menu->ExitPopUp();
            break;
        case Answer::LeavePopUp:
            LeaveLevel::ask(engine());
            break;
        case Answer::Nothing:
            break;
    }
}

const engine::MethodTable& BackKey::methods() const {
    static const engine::MethodTable table{SK_METHOD(BackKey, AskToLeave)};
    return table;
}

}  // namespace game
