#pragma once
// The values of the plate-washing level (level 1): what makes it differ from dish washing.

#include "levels/Washing/WashingValues.h"

namespace game {

extern const WashingValues kPlateWashing;

}  // namespace game
