#pragma once
// The parents' corner's page for the children ("Children" on its first page): the children, up
// to four, each an animal (a tap on one makes them the child who plays; on the one who plays,
// another animal), "Add a child", "Remove this child" (after an "Are you sure?" step); then the
// playing child's Easy play (a tap on the play area plays the next move) and Less motion, and
// the device's daily play limit (none, or 10 to 60 minutes). The grown-up reached it through the
// gate, as the rest of the corner.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace game {

class ChildrenCorner : public engine::Behaviour {
    SK_BEHAVIOUR(ChildrenCorner)
public:
    /// The "Are you sure?" step of removing a child; inactive until asked for.
    engine::ObjectRef sure;

    /// Each opening shows the switches as they are, without an old note.
    void onEnable() override;

    // The page's buttons.
    void EasyPlay();
    void LessMotion();
    /// The next daily limit: none, 10, 20, 30, 45, 60 minutes, then none again.
    void DailyPlay();
    /// Back to the corner's first page.
    void Close();
    /// A child's picture, 1 to 4 from the left.
    void Pick(std::int32_t slot);
    void AddChild();
    /// Asks first; the sure step's buttons answer.
    void RemoveChild();
    void SureYes();
    void SureNo();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    void showChildren() const;
    void showSwitches() const;
    void note(const char* text) const;
};

}  // namespace game
