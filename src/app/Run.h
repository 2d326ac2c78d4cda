#pragma once
// The two ways the game runs: on the platform's screen, or headless for tests, replays and
// measurements.

#include "app/CommandLine.h"

namespace app {

/// Exit statuses of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;

int runHeadless(const Options& options);
/// The game on this platform's screen: a window on the desktop (app/desktop/RunInWindow.cpp),
/// the page in a browser (app/web/RunInPage.cpp). Each build has the one of its platform.
int runOnScreen(const Options& options);

}  // namespace app
