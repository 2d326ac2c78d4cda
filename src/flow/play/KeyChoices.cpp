#include "flow/play/KeyChoices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "kit/hints/Beckon.h"

namespace game::keyplay {

namespace {

// One scene's part of the table. A scene the table does not name plays like a level: its
// waiting move, then "Next".
struct ScenePlan {
    std::string_view scene;
    bool moves = false;
    std::array<std::string_view, 5> choice{};  ///< in any order; empty names unused
    /// The button with the focus when the choice comes, unless one of them calls the child (a
    /// Beckon: the next level to play); empty for the newest open one (the last that opens).
    std::string_view startAt;
    std::string_view button;  ///< pressed when nothing of the above is on screen
};

constexpr ScenePlan kPlans[] = {
    {.scene = "MainMenu", .button = "Play"},
    {.scene = "Scene1", .button = "Next"},
    {.scene = "Selection",
     .choice = {"LevelButton1", "LevelButton2", "LevelButton3", "LevelButton4", "LevelButton5"}},
    {.scene = "LoadingS"},
    {.scene = "Rest"},  // nothing for the child to do: the day's play is over
    {.scene = "Picker", .choice = {"PickChild1", "PickChild2", "PickChild3", "PickChild4"}},
    {.scene = "Level5", .moves = true, .choice = {"Home", "Reply", "Rate"}, .startAt = "Home"},
};
constexpr ScenePlan kLevel{.moves = true, .button = "Next"};

// A panel over the scene holds every press: what the keys may press is its own. The pop-ups
// that ask whether to leave (the menu's, a level's) stay on the game; leaving takes a held
// press, a grown-up's. The gate, and every panel for grown-ups, take no key at all.
struct PanelPlan {
    std::string_view panel;
    std::string_view button;
};
constexpr PanelPlan kPanelPlans[] = {{"pop", "No"}, {"LeaveLevel", "LeaveNo"}};
ScenePlan planNow(const engine::Engine& engine) {
    if (const engine::Object* panel = engine.pointer().topPanel()) {
        for (const PanelPlan& p : kPanelPlans)
            if (p.panel == panel->name()) return {.button = p.button};
        return {};
    }
    const std::string& scene = engine.scenes().activeName();
    for (const ScenePlan& p : kPlans)
        if (p.scene == scene) return p;
    return kLevel;
}

bool opens(const engine::Object& o) {
    return (o.tapButton && o.tapButton->enabled) ||
           (o.button && o.button->enabled && o.button->interactable);
}

}  // namespace

bool pressable(const engine::Engine& engine, const engine::Object& o) {
    if (!o.activeInHierarchy() || o.destroyPending()) return false;
    // A locked level card is not a button a press opens, but pressing it is the child's way to
    // hear "not yet", so its button being there is enough.
    if (!(o.tapButton && o.tapButton->enabled) && !(o.button && o.button->enabled)) return false;
    if (o.sprite && o.sprite->color.a <= 0.0f) return false;
    const engine::Vec3 at = engine::pressPoint(o);
    const engine::Camera& camera = engine.camera();
    return std::abs(at.x - camera.position().x) < camera.halfWidth() &&
           std::abs(at.y - camera.position().y) < engine::Camera::kHalfHeight;
}

bool playsMoves(const engine::Engine& engine) {
    return planNow(engine).moves;
}

std::optional<Choice> choiceNow(const engine::Engine& engine) {
    const ScenePlan plan = planNow(engine);
    std::vector<engine::Object*> found;
    for (std::string_view name : plan.choice) {
        if (name.empty()) continue;
        engine::Object* o = engine.find(name);
        if (o != nullptr && pressable(engine, *o)) found.push_back(o);
    }
    if (found.size() < 2) return std::nullopt;
    // In reading order: a row left to right, a column top to bottom.
    std::stable_sort(found.begin(), found.end(),
                     [](const engine::Object* a, const engine::Object* b) {
                         const engine::Vec3 p = a->position(), q = b->position();
                         constexpr float kSameRow = 0.4f;
                         return std::abs(p.y - q.y) > kSameRow ? p.y > q.y : p.x < q.x;
                     });
    Choice choice;
    bool beckoned = false;
    for (std::size_t i = 0; i < found.size(); ++i) {
        choice.buttons.push_back(found[i]->id());
        // The button that calls the child (the next level to play) has the focus first.
        if (found[i]->behaviour<Beckon>() != nullptr) {
            choice.start = i;
            beckoned = true;
        }
        if (beckoned) continue;
        const bool start =
            plan.startAt.empty() ? opens(*found[i]) : found[i]->name() == plan.startAt;
        if (start) choice.start = i;  // the newest open one is the last that opens
    }
    return choice;
}

engine::Object* buttonNow(const engine::Engine& engine) {
    const ScenePlan plan = planNow(engine);
    if (plan.button.empty()) return nullptr;
    engine::Object* o = engine.find(plan.button);
    return o != nullptr && pressable(engine, *o) && opens(*o) ? o : nullptr;
}

}  // namespace game::keyplay
