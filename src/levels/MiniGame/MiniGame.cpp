/*
 * Sets up the utensil board and watches for its end. Two delayed calls, 0.2 s and then 0.5 s, lead
 * from onStart to AddDrag1; after that the tray's UtensilColliderS raises GameManager::uten for
 * each utensil it takes, and everyFrame polls that number.
 */
#include "levels/MiniGame/MiniGame.h"

#include "flow/GameManager.h"
#include "kit/NumberedName.h"
#include "kit/drag/MakeDraggable.h"
#include "levels/MiniGame/MiniGameDrag.h"

namespace game {

void MiniGame::onStart() {
    ch = false;
    counter = 0;
    // The count outlives this controller in GameManager, so it's cleared before any utensil can be
    // dragged.
    GameManager::Instance(engine()).uten = 0;
    invoke(&MiniGame::SettingUtensil, 0.2f);
}

void MiniGame::SettingUtensil() {
    GameManager& gm = GameManager::Instance(engine());
    if (++counter <= kUtensils) {
        gm.Counter = counter;
        invoke(&MiniGame::AddDrag1, 0.5f);
    } else {
        counter = 0;
        gm.Counter = 0;
    }
}

void MiniGame::AddDrag1() {
    for (int i = 1; i <= kUtensils; ++i)
        makeDraggable<MiniGameDrag>(engine(), numberedName("utensil", i));
}

void MiniGame::everyFrame() {
    GameManager& gm = GameManager::Instance(engine());
    if (gm.uten != kUtensils || ch) return;
    gm.uten = 0;
    // The ninth utensil still glides for 2 s when it is counted, so it has been in its slot for
    // about 1.5 s when "Next" comes.
    invoke(&MiniGame::NextCome, 3.5f);
    ch = true;
    // Nothing is left to bring to the tray; the arrow would only distract from "Next".
    hideArrow(engine::Color::white(0.0f));
}

void MiniGame::NextCome() {
    slideNextIn(3.99f, 0.73f);
}

void MiniGame::clickNext() {
    leaveSceneTo(engine(), BuildIndex::KitchenCleaning);
}

const engine::MethodTable& MiniGame::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(MiniGame, SettingUtensil),
        SK_METHOD(MiniGame, AddDrag1),
        SK_METHOD(MiniGame, NextCome),
        SK_METHOD(MiniGame, clickNext),
    };
    return table;
}

}  // namespace game
