#pragma once
// The game's scenes by build index, the number each is loaded by. The build list in the data
// (scenes/build.json) must agree with it.

#include <cstdint>

namespace game {

enum class BuildIndex : std::int32_t {
    MainMenu = 0,
    Intro = 1,
    LevelSelection = 2,
    Loading = 3,  ///< every scene change passes through it
    PlateWashing = 4,
    DishDrying = 5,
    Trash = 6,
    DishWashing = 7,
    DishRack = 8,
    UtensilSorting = 9,
    KitchenCleaning = 10,
    PipeRepair = 11,
    TableSetting = 12,
    Rest = 13,  ///< the kitchen at night, when the day's play is over (see ScreenTime.h)
    ChildPicker = 14,  ///< who plays, when the device has several children (see Children.h)
    Other = 22,  ///< not fixed by the game: whatever the data puts there
};

/// The number that the scene manager and GameManager::sceneNumber hold.
constexpr std::int32_t indexOf(BuildIndex scene) {
    return static_cast<std::int32_t>(scene);
}

}  // namespace game
