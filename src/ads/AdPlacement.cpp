/*
 * Puts three tests in a row to a loading screen that wants an interstitial: the pair of scenes,
 * the time since the last one and the parity of the screen's number. Asking changes nothing. The
 * wait restarts only through interstitialShown, so a permitted moment that brings no ad costs no
 * time.
 */
#include "ads/AdPlacement.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "flow/BuildIndex.h"

namespace game {

namespace {

// The last scene of each level and where its end leads.
constexpr struct {
    BuildIndex last;
    BuildIndex next;
} kLevelEnds[] = {
    {BuildIndex::DishDrying, BuildIndex::LevelSelection},
    {BuildIndex::DishRack, BuildIndex::LevelSelection},
    {BuildIndex::KitchenCleaning, BuildIndex::LevelSelection},
    {BuildIndex::PipeRepair, BuildIndex::LevelSelection},
    {BuildIndex::TableSetting, BuildIndex::MainMenu},  // "Home"
    {BuildIndex::TableSetting, BuildIndex::Intro},     // "Reply"
};

}  // namespace

AdPlacement& AdPlacement::of(engine::Engine& engine) {
    return engine.services().get<AdPlacement>();
}

bool AdPlacement::betweenLevels(int from, int to) {
    for (const auto& end : kLevelEnds)
        if (indexOf(end.last) == from && indexOf(end.next) == to) return true;
    return false;
}

bool AdPlacement::interstitialAllowed(const engine::Engine& engine, int next,
                                      int loadingScreen) const {
    if (!betweenLevels(engine.scenes().previousIndex(), next)) return false;
    // The -1 lets the first one through without a wait. After one shown at 100 s, 279 s is refused
    // and 280 s passes.
    if (lastShown_ >= 0 &&
        engine.time().ticks() - lastShown_ < engine::toTicks(kLeastSecondsBetween))
        return false;
    return loadingScreen % 2 == 1;
}

void AdPlacement::interstitialShown(const engine::Engine& engine) {
    lastShown_ = engine.time().ticks();
}

}  // namespace game
