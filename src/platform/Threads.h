#pragma once
// Whether this platform gives the game worker threads. A page runs on any static host, which
// cannot send the cross-origin isolation headers that shared memory needs: there are none there.

namespace platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace platform
