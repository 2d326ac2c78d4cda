#include "levels/MiniGame/MiniGameDrag.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "levels/MiniGame/UtensilColliderS.h"

namespace game {

MiniGameDrag::MiniGameDrag()
    : PrivateEventDrag(DragStyle{.heldSortingOrder = 100,
                                 .heldZ = 0.0f,
                                 .hiddenArrow = engine::Color::white(0.0f),
                                 .qualifies = qualify::numbered("utensil", 1, 9)}) {}

void MiniGameDrag::onStart() {
    pos = object().position();
    sortOrder = object().sprite ? object().sprite->sortingOrder : 0;
}

std::optional<DropBox> MiniGameDrag::dropBox() const {
    const engine::Object* tray = engine().find(UtensilColliderS::kArea);
    const engine::Object& utensil = object();
    if (tray == nullptr || !tray->collider || !utensil.collider) return std::nullopt;
    return DropBox::whereOverlaps(engine::Physics::worldBox(*tray),
                                  engine::Physics::worldBox(utensil), utensil.position());
}

void MiniGameDrag::releaseWork() {
    // Let go over the tray before the tray has seen it arrive (its contact comes with the
    // physics step, which not every frame has): it belongs there, not back where it lay.
    if (auto* tray = findBehaviour<UtensilColliderS>(UtensilColliderS::kArea);
        tray != nullptr && tray->covers(object())) {
        tray->take(object());
        return;
    }
    putBack(pos, sortOrder);
}

}  // namespace game
