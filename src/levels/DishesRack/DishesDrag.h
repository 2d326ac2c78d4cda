#pragma once
// The drag handle of the four clean dishes of the dish-rack level: a dish dropped over its part
// of the rack vanishes and its counterpart inside the rack (its digit doubled: "dish4" has
// "dish44") appears, and the rack slides it into its slot.

#include "kit/drag/RowDrag.h"
#include "levels/DishesRack/DishesRack.h"

namespace game {

class DishesDrag : public RowDrag<DishesRack> {
    SK_BEHAVIOUR(DishesDrag)
public:
    DishesDrag();

protected:
    void beforeLanding(const Row& row) override;
};

}  // namespace game
