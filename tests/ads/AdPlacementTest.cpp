// When an interstitial may show: through the real loading screen, one route of the game after
// another, each asked at the middle of its bar. Only a level's end leads to one; never the way
// from "Play" to a chore nor the way between two scenes of one level; at most one in three minutes
// of game time that runs (the ad's own time does not count); and then on odd-numbered loading
// screens only.

#include <gtest/gtest.h>

#include "ads/AdPlacement.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/AdScreen.h"
#include "engine/SceneManager.h"
#include "flow/BuildIndex.h"
#include "flow/GameManager.h"
#include "support/GameScene.h"

namespace {

using game::AdPlacement;
using game::BuildIndex;
using game::indexOf;

TEST(AdPlacement, OnlyALevelsEndLeadsToAnInterstitial) {
    const struct {
        BuildIndex from, to;
        bool between;
    } routes[] = {
        {BuildIndex::MainMenu, BuildIndex::Intro, false},
        {BuildIndex::Intro, BuildIndex::LevelSelection, false},
        {BuildIndex::LevelSelection, BuildIndex::PlateWashing, false},
        {BuildIndex::PlateWashing, BuildIndex::DishDrying, false},
        {BuildIndex::DishDrying, BuildIndex::LevelSelection, true},
        {BuildIndex::LevelSelection, BuildIndex::Trash, false},
        {BuildIndex::Trash, BuildIndex::DishWashing, false},
        {BuildIndex::DishWashing, BuildIndex::DishRack, false},
        {BuildIndex::DishRack, BuildIndex::LevelSelection, true},
        {BuildIndex::LevelSelection, BuildIndex::UtensilSorting, false},
        {BuildIndex::UtensilSorting, BuildIndex::KitchenCleaning, false},
        {BuildIndex::KitchenCleaning, BuildIndex::LevelSelection, true},
        {BuildIndex::LevelSelection, BuildIndex::PipeRepair, false},
        {BuildIndex::PipeRepair, BuildIndex::LevelSelection, true},
        {BuildIndex::LevelSelection, BuildIndex::TableSetting, false},
        {BuildIndex::TableSetting, BuildIndex::MainMenu, true},
        {BuildIndex::TableSetting, BuildIndex::Intro, true},
        // A grown-up taking the child home in the middle of a level: not a level's end.
        {BuildIndex::PlateWashing, BuildIndex::MainMenu, false},
        {BuildIndex::PipeRepair, BuildIndex::MainMenu, false},
        {BuildIndex::Loading, BuildIndex::MainMenu, false},
    };
    for (const auto& r : routes)
        EXPECT_EQ(AdPlacement::betweenLevels(indexOf(r.from), indexOf(r.to)), r.between)
            << indexOf(r.from) << " to " << indexOf(r.to);
}

TEST(AdPlacement, AtMostOneInThreeMinutesOfPlayOnOddLoadingScreens) {
    const struct {
        BuildIndex to;
        double stayFirst;  // game seconds in the scene before leaving it
        bool shown;
        double adSeconds = 0;  // how long the shown ad stays up before it is closed
    } steps[] = {
        {BuildIndex::Intro, 2.5, false},                 // 1: on the way to the first chore
        {BuildIndex::LevelSelection, 0.5, false},        // 2
        {BuildIndex::PlateWashing, 0.5, false},          // 3: to a level's first chore
        {BuildIndex::DishDrying, 0.5, false},            // 4
        {BuildIndex::LevelSelection, 0.5, true, 100.0},  // 5: level 1's end, the first
        {BuildIndex::Trash, 0.5, false},                 // 6
        {BuildIndex::DishWashing, 0.5, false},           // 7: between two scenes of a level
        {BuildIndex::DishRack, 0.5, false},              // 8
        // 9: level 2's end, 2 min 48 s of play after the last (and the 100 s it was up)
        {BuildIndex::LevelSelection, 150.0, false},
        {BuildIndex::PipeRepair, 0.5, false},      // 10
        {BuildIndex::LevelSelection, 10.0, true},  // 11: level 4's end, past three minutes
        {BuildIndex::TableSetting, 100.0, false},  // 12: an even one
        {BuildIndex::MainMenu, 20.0, false},       // 13: the finale's end, 2 min after 11
    };
    test::GameScene s(indexOf(BuildIndex::MainMenu));
    engine::Engine& e = *s.t;
    auto& ads = *game::sdk::AdNetworks::of(e);
    int screen = 0;
    for (const auto& step : steps) {
        ++screen;
        SCOPED_TRACE("loading screen " + std::to_string(screen));
        s.t.seconds(step.stayFirst);
        const int from = e.scenes().activeIndex();
        game::leaveSceneTo(e, step.to);
        s.t.frames(1);
        ASSERT_EQ(e.scenes().activeIndex(), indexOf(BuildIndex::Loading));
        ASSERT_EQ(e.scenes().previousIndex(), from);
        const int before = ads.counts.interstitialsShown;
        s.t.seconds(2.05);
        EXPECT_EQ(game::GameManager::Instance(e).currentaddnumber, screen);
        EXPECT_EQ(ads.counts.interstitialsShown - before, step.shown ? 1 : 0);
        EXPECT_EQ(e.paused(), step.shown);
        if (e.paused()) {
            s.t.seconds(step.adSeconds);
            s.tap(game::sdk::AdScreen::kClose);
        }
        s.t.seconds(2.1);
        ASSERT_EQ(e.scenes().activeIndex(), indexOf(step.to));
    }
}

}  // namespace
