#pragma once
// The values of the dish-washing level (level 2): what makes it differ from plate washing.

#include "levels/Washing/WashingValues.h"

namespace game {

extern const WashingValues kDishWashing;

}  // namespace game
