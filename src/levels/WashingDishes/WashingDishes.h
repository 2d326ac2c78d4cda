#pragma once
// Dish washing, the middle scene of level 2: two dirty dishes washed at the sink, one after the
// other, then "Next" leads to the dish rack. The script is the washing levels' own
// (WashingLevel); this level finds its bubble layers by name.

#include "levels/Washing/WashingLevel.h"

namespace game {

class WashingDishes : public WashingLevel {
    SK_BEHAVIOUR(WashingDishes)
public:
    WashingDishes();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

protected:
    bool addHandle(const std::string& name) override;
};

}  // namespace game
