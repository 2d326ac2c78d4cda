#pragma once
// The game keeps some state for the whole process, as a launch does: the game state, the
// rewarded-video index, the first-launch flag, the placement board's count, the slide effect's
// flag and the ad controller's instance. Test fixtures start and end from what a fresh launch has.

#include <gtest/gtest.h>

namespace test {

/// Puts every piece of the game's process-wide state back as a fresh launch has it. Call it
/// while no engine runs: the ad controller's instance belongs to a live menu otherwise.
void resetGameState();

/// A fixture whose tests begin and end with a fresh game: as a base class it resets before the
/// derived fixture's members are built and again after the last of them is gone.
class FreshGame : public ::testing::Test {
protected:
    FreshGame() { resetGameState(); }
    ~FreshGame() override { resetGameState(); }
};

}  // namespace test
