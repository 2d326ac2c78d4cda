#pragma once
// The parents' corner's page for the children ("Children" on its first page): Easy play (a tap
// on the play area plays the next move), Less motion, and the daily play limit (none, or 10 to
// 60 minutes). The grown-up reached it through the gate, as the rest of the corner.

#include "engine/Behaviour.h"

namespace game {

class ChildrenCorner : public engine::Behaviour {
    SK_BEHAVIOUR(ChildrenCorner)
public:
    /// Each opening shows the switches as they are, without an old note.
    void onEnable() override;

    // The page's buttons.
    void EasyPlay();
    void LessMotion();
    /// The next daily limit: none, 10, 20, 30, 45, 60 minutes, then none again.
    void DailyPlay();
    /// Back to the corner's first page.
    void Close();

    const engine::MethodTable& methods() const override;

private:
    void showSwitches() const;
    void note(const char* text) const;
};

}  // namespace game
