/*
 * Lays out one card per child in a centred row and turns a pressed card into the current child,
 * then loads the menu. A card carries its place in the list, not the child's number, so the start
 * and the press must see the list in the same order. The menu side is a static helper that shows
 * the current child's animal on the menu's button, or hides the button when there is no choice to
 * make.
 */
#include "flow/ChildPicker.h"

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "flow/BuildIndex.h"
#include "flow/Children.h"
#include "kit/UiObjects.h"
#include "kit/hints/Beckon.h"

namespace game {

namespace {
constexpr float kCardSize = 1.7f;
constexpr float kAnimalSize = 1.15f;
constexpr float kGap = 0.5f;
constexpr float kCardsY = -0.2f;
}  // namespace

void ChildPicker::onStart() {
    engine().camera().setAspect(1.5f);
    const Children* children = Children::of(engine());
    if (children == nullptr) return;
    const std::vector<Children::Child> kids = children->all();
    const int now = children->now().number;
    engine::World& world = engine().world();
    engine::Object& holder = world.create("PickCards");
    // All the cards and the gaps between them: three children give 3 * 1.7 + 2 * 0.5 = 6.1, which
    // puts the card centres at -2.2, 0 and 2.2.
    const float across =
        static_cast<float>(kids.size()) * kCardSize + static_cast<float>(kids.size() - 1) * kGap;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const float x =
            -across / 2.0f + kCardSize / 2.0f + static_cast<float>(i) * (kCardSize + kGap);
        engine::Object& card = ui::object(world, kCard + std::to_string(i + 1), holder,
                                          {x, kCardsY, 0.0f}, {kCardSize, kCardSize});
        ui::image(card, "roundButton");
        ui::button(card, object().name(), "Pick", static_cast<int>(i + 1));
        // Animals count from 1, so animal 1 is kAnimals[0]; a 0 would wrap round to a huge index.
        const std::size_t animal = static_cast<std::size_t>(kids[i].animal - 1);
        ui::image(ui::object(world, kCard + std::to_string(i + 1) + "Animal", card, {},
                             {kAnimalSize, kAnimalSize}),
                  Children::kAnimals[animal]);
        // The child who played last is asked first (and has the keys' focus).
        if (kids[i].number == now) card.addBehaviour<Beckon>(Beckon::Motion::Pulse);
    }
}

void ChildPicker::Pick(std::int32_t card) {
    Children* children = Children::of(engine());
    if (children == nullptr) return;
    const std::vector<Children::Child> kids = children->all();
    // Cards count from 1; a number outside the list, read afresh here, changes nothing and loads
    // nothing.
    if (card < 1 || card > static_cast<int>(kids.size())) return;
    // The place becomes the child's own number here, and the choice is made before the load is
    // requested, so the menu comes up for the new child.
    children->choose(kids[static_cast<std::size_t>(card - 1)].number);
    engine().scenes().load(indexOf(BuildIndex::MainMenu));
}

void ChildPicker::showMenuButton(engine::Engine& engine) {
    const std::vector<engine::Object*> found = engine.world().findAll(kMenuButton);
    if (found.empty()) return;  // not the menu
    engine::Object* button = found.front();
    const Children* children = Children::of(engine);
    const bool several = children != nullptr && children->several();
    // Set both ways on each call, so the button also comes back once there are several children.
    button->setActive(several);
    if (!several) return;
    const std::size_t animal = static_cast<std::size_t>(children->now().animal - 1);
    // Only the pictures under the button change; its own image stays as it is.
    for (engine::Object* picture : button->children())
        if (picture->image) picture->image->sprite = Children::kAnimals[animal];
}

const engine::MethodTable& ChildPicker::methods() const {
    static const engine::MethodTable table{SK_METHOD(ChildPicker, Pick)};
    return table;
}

}  // namespace game
