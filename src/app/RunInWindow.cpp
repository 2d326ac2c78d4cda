/*
 * Stands in for windowed play: reports its absence and returns failure.
 */
#include <iostream>

#include "app/Run.h"

namespace app {

int runInWindow(const Options&) {
    std::cerr << "sparkle-kitchen: the window backend is not part of this build yet; use --headless\n";
    return kExitFailure;
}

}  // namespace app
