#pragma once
// Which settings keys are the child's progress and which are the grown-ups' own choices. The
// progress (levels opened, videos watched) only ever adds up, and "Start again" forgets it; the
// choices (music, sound effects, play notes, personalised ads) stay. A new choice is listed here,
// or it counts as progress.

#include <string_view>

#include "engine/SettingsRecord.h"

namespace engine {
class SettingsStore;
}

namespace game::progress {

/// Whether `key` is the child's progress: every key but the grown-ups' choices and the list of
/// children, in a child's section or not.
bool isProgress(std::string_view key);
/// The rules the settings store merges and resets by. Called once at start-up.
engine::SettingsRules rules();

/// "Start again": forgets every level and video unlock of the child playing now in one save, so
/// only level 1 is open for them; the other children's progress stays.
void startAgain(engine::SettingsStore& settings);
/// "Open every level": opens levels 2 to 5 in one save.
void openEveryLevel(engine::SettingsStore& settings);

}  // namespace game::progress
