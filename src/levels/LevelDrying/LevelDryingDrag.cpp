#include "levels/LevelDrying/LevelDryingDrag.h"

#include <array>

namespace game {

namespace {
// The inside of the drying machine: one box for every plate.
constexpr DropBox kMachine{-3.97f, 1.04f, -2.24f, 0.7f};

Landing inPlace(engine::Vec3 place, const char* sound, const char* burst) {
    return {.local = place, .sortingOrder = 5, .effects = {sound, burst, "task"}};
}

// In the order the plates are taken; each row names the controller's step for the next plate.
const std::array<DropRow<LevelDrying>, 4>& plates() {
    static const std::array<DropRow<LevelDrying>, 4> rows{{
        {"Plate4",
         {-2.6f, 0.38f},
         kMachine,
         inPlace({-2.25f, -0.12f, 0}, "task1", "particle1"),
         &LevelDrying::AddDragOnPlate2},
        {"Plate3",
         {0.13f, 0.106f},
         kMachine,
         inPlace({-0.004f, -0.14f, 0}, "task2", "particle3"),
         &LevelDrying::AddDragOnPlate3},
        {"Plate2",
         {-2.47f, -1.12f},
         kMachine,
         inPlace({-2.17f, -1.3f, 0}, "task3", "particle4"),
         &LevelDrying::AddDragOnPlate4},
        {"Plate1",
         {-0.17f, -1.14f},
         kMachine,
         inPlace({0.0518f, -1.3f, 0}, "task4", "particle4"),
         &LevelDrying::DoorClose},
    }};
    return rows;
}
}  // namespace

LevelDryingDrag::LevelDryingDrag() : RowDrag(plates()) {}

}  // namespace game
