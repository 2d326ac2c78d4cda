#pragma once
// The drag handle of a level whose items each have their own place: one row per item, found by
// the held object's name, gives where the hint arrow points, the drop box, the landing and the
// controller's next step. Only objects with a row are lifted and put back; any other object
// carrying the handle just follows the finger.
//
// A row may carry a guard, a question to the level controller: it applies only while the guard
// holds, so one object can have a row for each turn of the level (the screwdriver's "while it
// goes to the first screw", then "to the second"). The first row whose name matches and whose
// guard holds is the object's row; without its controller in the scene a guarded row never
// holds.

#include <span>
#include <string_view>

#include "kit/drag/DropBox.h"
#include "kit/drag/PublicEventDrag.h"

namespace game {

/// One item of a RowDrag level; C is the level controller.
template <class C>
struct DropRow {
    std::string_view item;  ///< the object's exact name
    engine::Vec2 arrow;     ///< where the hint arrow points while it is held (world units)
    DropBox box;            ///< it lands on the first drag step whose position is inside
    Landing landing;
    void (C::*next)();  ///< then called on the controller
    /// The row applies only while the controller says this; none: always.
    bool (C::*guard)() const = nullptr;
    /// Called on the controller once it has been told (a turn that this drop ends); none:
    /// nothing.
    void (C::*afterNext)() = nullptr;
};

template <class C>
class RowDrag : public PublicEventDrag {
protected:
    using Row = DropRow<C>;

    explicit RowDrag(std::span<const Row> rows, DragStyle style = {})
        : PublicEventDrag(std::move(style)), rows_(rows) {}

    /// The row of the object this handle is on at this moment, or nullptr.
    const Row* row() const {
        for (const Row& r : rows_) {
            if (r.item != object().name()) continue;
            if (r.guard == nullptr) return &r;
            if (const C* c = controller(); c != nullptr && (c->*r.guard)()) return &r;
        }
        return nullptr;
    }
    /// The level controller, on the object named after its class.
    C* controller() const { return findBehaviour<C>(C::kClassName); }
    /// A class's own step just before a drop is landed.
    virtual void beforeLanding(const Row& /*row*/) {}

    bool qualifies() const override { return row() != nullptr; }
    engine::Vec2 dropTarget() const override {
        const Row* r = row();
        return r != nullptr ? r->arrow : engine::Vec2{};
    }
    std::optional<DropBox> dropBox() const override {
        const Row* r = row();
        if (r == nullptr) return std::nullopt;
        return r->box;
    }
    void dragWork() override {
        const Row* r = row();
        if (r == nullptr || !r->box.contains(object().position())) return;
        beforeLanding(*r);
        const auto afterNext = r->afterNext;
        land(r->landing, r->next);
        if (afterNext != nullptr)
            if (C* c = controller()) (c->*afterNext)();
    }

private:
    std::span<const Row> rows_;
};

}  // namespace game
