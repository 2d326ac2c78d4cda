/*
 * Supplies the one table of numbers, names and effects that turns the shared washing script into
 * dish washing.
 */
#include "levels/WashingDishes/DishWashing.h"

namespace game {

// WashingLevel keeps only a reference to its values, so this object has to outlive the controller,
// which static storage ensures. The header's extern declaration must be included here, since a
// namespace-scope const is otherwise private to its file. The designated initialisers must follow
// the order of the struct's fields.
const WashingValues kDishWashing{
    .controller = "WashingDishes",
    .item = "dish",
    .toSink = &GameManager::P11,
    .toRack = &GameManager::P22,
    .firstStart = 0.5f,
    .jets = {"watr", "watr2"},
    .waterRuns = 1.2f,
    .tapOff = {"task1", "particle4"},
    .pouring = 0.5f,
    .bottleHome = {4.23f, -2.01f, 0},
    .bottleBack = {"task3", "particle4"},
    .spongeHome = {3.17f, -2.59f, 0},
    .spongeBackCheers = false,
    .spongeBack = {"", ""},
    .tapCountLogged = false,
    .rinseResetsAtOnce = true,
    .rinseBubbles = std::nullopt,  // the bubbles keep what the scrubbing gave them
    .fadeStepsLogged = false,
    .rinsed = {"task4", "particle2"},
    .nextAt = {3.66f, 0.73f},
    .nextScene = BuildIndex::DishRack,
    .sinkBox = {-1.6f, 2.5f, -2.99f, -0.46f},
    .sinkOrder = 7,
    .sinkDirtOrder = 8,
    .sunk = {"task2", "particle3"},
    .bottleOrder = 10,
    .scrubStep = 0.035f,
    .rack = {{{{3.4f, -1.2f, 0}, 6, "task4"}, {{3.4f, -0.99f, 0}, 7, "task3"}}},
    .rackBurst = "particle3",
};

}  // namespace game
