/*
 * Defines the single set of plate-washing values that both Level1 and Level1Drag pass to their
 * base classes, so a change here reaches the controller and the handle alike.
 */
#include "levels/Level1/PlateWashing.h"

namespace game {

// Designated initialisers must follow the member order of WashingValues, so a new entry goes where
// its member is declared.
const WashingValues kPlateWashing{
    .controller = "Level1",
    .item = "Plate",
    .toSink = &GameManager::P1,
    .toRack = &GameManager::P2,
    .firstStart = 1.0f,
    .jets = {"watr"},
    .waterRuns = 2.2f,
    .tapOff = {"task3", "particle3"},
    .pouring = 1.0f,
    .bottleHome = {4.2f, -1.7f, 0},
    .bottleBack = {"task4", "particle1"},
    .spongeHome = {3.1f, -2.39f, 0},
    .spongeBackCheers = true,
    .spongeBack = {"task1", "particle3"},
    .tapCountLogged = true,
    .rinseResetsAtOnce = false,
    .rinseBubbles = 0.95f,
    .fadeStepsLogged = true,
    .rinsed = {"task2", "particle2"},
    .nextAt = {4.03f, 0.18f},
    .nextScene = BuildIndex::DishDrying,
    .sinkBox = {-1.6f, 2.01f, -2.7f, -0.46f},
    .sinkOrder = 4,
    .sinkDirtOrder = 5,
    .sunk = {"task2", "particle4"},
    .bottleOrder = 7,
    .scrubStep = 0.05f,
    .rack = {{{{2.6f, -0.86f, 0}, 4, "task2"}, {{2.7f, -0.6f, 0}, 4, "task3"}}},
    .rackBurst = "particle1",
};

}  // namespace game
