#pragma once
// What differs between the desktop and the page for the player's data and a run's outputs.

namespace platform {

/// In a page a run writes its outputs (the state dump, a replay's `dump` and `screenshot` lines)
/// only into its own scratch folder: the page's address names the replay, and no address may
/// reach the player's progress. On the desktop the command line is the user's own.
#ifdef __EMSCRIPTEN__
inline constexpr bool kOutputsInWorkingFolderOnly = true;
#else
inline constexpr bool kOutputsInWorkingFolderOnly = false;
#endif

}  // namespace platform
