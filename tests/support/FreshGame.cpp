/*
 * Overwrites the listed process-wide values one at a time, so a new piece of global game state
 * carries over between tests until it is reset here too.
 */
#include "support/FreshGame.h"

#include "ads/AdCalls.h"
#include "ads/GameConstants.h"
#include "flow/GameManager.h"
#include "kit/effects/SlideEffect.h"
#include "levels/Level5/s6_Drag1.h"

namespace test {

void resetGameState() {
    game::GameManager::Instance() = game::GameManager{};
    game::GameManager::activeReward = 0;
    game::GameConstants::firstTimeCheck = false;
    game::s6_Drag1::count = 0;
    game::SlideEffect::isSlideEffectDone = true;
    game::AdCalls::instance = nullptr;
}

}  // namespace test
