#pragma once
// The two ways the game runs: in a window, or headless for tests, replays and measurements.

#include "app/CommandLine.h"

namespace app {

/// Exit statuses of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;

int runHeadless(const Options& options);
int runInWindow(const Options& options);

}  // namespace app
