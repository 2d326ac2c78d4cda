// A child who has just tapped "Play" and heads for level 1's first chore as fast as the game
// lets them: "Next" in the intro at once, level 1 in the selection at once, every ad closed as
// soon as it shows. The way there shows no interstitial, and the first plate can be dragged
// within the loading screens' own time and the level's first moments.

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/BuildIndex.h"
#include "kit/drag/DragCore.h"
#include "support/GameScene.h"

namespace {

using game::BuildIndex;
using game::indexOf;

struct Trip {
    double seconds = 0.0;  ///< running time from the tap on "Play" to the first drag
    int adsClosed = 0;
    int loadingScreens = 0;
};

Trip playToFirstDrag(test::GameScene& s) {
    engine::Engine& e = *s.t;
    s.t.seconds(1.5);  // the menu: the ad networks start and load
    const int menu = e.scenes().activeIndex();
    s.tap("Play");
    const engine::Ticks start = e.time().runningTicks();
    Trip trip;
    int lastScene = menu;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const int scene = e.scenes().activeIndex();
        if (scene != lastScene && scene == indexOf(BuildIndex::Loading)) ++trip.loadingScreens;
        lastScene = scene;
        if (e.paused()) {
            ++trip.adsClosed;
            s.tap("AdClose");
        } else if (scene == indexOf(BuildIndex::Intro) && e.find("Next") != nullptr) {
            s.tap("Next");
        } else if (scene == indexOf(BuildIndex::LevelSelection)) {
            s.tap("LevelButton1");
        } else if (scene == indexOf(BuildIndex::PlateWashing)) {
            const engine::Object* plate = e.find("Plate1");
            if (plate != nullptr && plate->behaviour<game::DragCore>() != nullptr) break;
            s.t.frames(1);
        } else {
            s.t.frames(1);
        }
    }
    trip.seconds = engine::toSeconds(e.time().runningTicks() - start);
    return trip;
}

TEST(FirstChore, FromPlayToTheFirstPlateShowsNoAd) {
    test::GameScene s(indexOf(BuildIndex::MainMenu));
    const Trip trip = playToFirstDrag(s);
    ASSERT_EQ(s.t->scenes().activeIndex(), indexOf(BuildIndex::PlateWashing));
    EXPECT_EQ(trip.adsClosed, 0);
    EXPECT_EQ(trip.loadingScreens, 3) << "the intro's, the selection's and the level's";
    // Three bars of 4 s, the taps, and the level's first moments: nothing else stands between.
    EXPECT_LT(trip.seconds, 14.0);
    ::testing::Test::RecordProperty("secondsToTheFirstDrag", std::to_string(trip.seconds));
}

}  // namespace
