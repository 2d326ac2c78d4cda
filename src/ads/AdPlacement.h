#pragma once
// When the game may show an interstitial, in one place. A child's time is for play, so:
// - only between levels: at the loading screen that follows a level's last scene on its way to
//   the selection (or the finale's on its way home or to the intro), never on the way from "Play"
//   to a level's first chore nor between the scenes of one level;
// - at most one every 3 minutes of game time that runs (not paused, not hidden, not the ad's
//   own time: game time stands still under a full-screen ad and in a hidden page);
// - among those moments, the loading screens' own rhythm decides: every second loading screen
//   of the game (an odd GameManager::currentaddnumber).
// Which ads share the screen is the ad controller's (AdCalls: one at a time).

#include "engine/Time.h"

namespace engine {
class Engine;
}

namespace game {

class AdPlacement {
public:
    static constexpr double kLeastSecondsBetween = 180.0;

    /// The policy of the game that `engine` runs, made on first use.
    static AdPlacement& of(engine::Engine& engine);

    /// Whether going from build index `from` to `to` through a loading screen passes between
    /// two levels.
    static bool betweenLevels(int from, int to);
    /// Asked at the middle of a loading screen, the `loadingScreen`-th of the game, that leads
    /// to build index `next`: whether it may ask for an interstitial now.
    bool interstitialAllowed(const engine::Engine& engine, int next, int loadingScreen) const;
    /// Told by the ad controller when an interstitial goes on the screen.
    void interstitialShown(const engine::Engine& engine);

private:
    engine::Ticks lastShown_ = -1;  // game time of the last interstitial; -1 before the first
};

}  // namespace game
