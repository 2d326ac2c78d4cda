#pragma once
// Every text that the grown-ups' panels made in code show (the parents' gate, the pop-up that
// leaves a level, the parents' corner's switches and steps), in one place, so that the game's
// translations take them over from here.

#include <string>

namespace game::texts {

inline constexpr const char* kAskAGrownUp = "Ask a grown-up";
/// The gate's question, in digits: "What is 7 × 8?".
std::string gateQuestion(int a, int b);
inline constexpr const char* kGateShut = "Too many tries. The gate opens again in a minute.";

inline constexpr const char* kLeaveLevel = "Leave this level?";

/// A switch of the parents' corner as it reads: "Music: on".
std::string cornerSwitch(const char* name, bool on);
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSoundEffects = "Sound effects";
inline constexpr const char* kPlayNotes = "Play notes";
inline constexpr const char* kForgetEverything = "Forget everything";
inline constexpr const char* kStartAgainSure =
    "Start again? Every level but the first closes again, also the ones videos opened.";
inline constexpr const char* kStartAgainYes = "Start again";
inline constexpr const char* kStartedAgain = "Started again: only level 1 is open.";
inline constexpr const char* kForgetSure =
    "Forget everything? Progress, play notes and the log are deleted, and the game starts "
    "afresh.";
inline constexpr const char* kForgetYes = "Forget";
inline constexpr const char* kKeep = "Keep them";
inline constexpr const char* kKeepEverything = "Keep everything";
inline constexpr const char* kEveryLevelOpen = "Every level is open.";
inline constexpr const char* kVersion = "Version ";

// The corner's page for the children: how each plays, and how long a day.
inline constexpr const char* kChildren = "Children";
inline constexpr const char* kForTheChildren = "For the children";
inline constexpr const char* kEasyPlay = "Easy play";
inline constexpr const char* kLessMotion = "Less motion";
/// The daily limit as the corner's button reads: "Daily play: 20 minutes", "Daily play: no limit".
std::string dailyPlay(int minutes);
inline constexpr const char* kEasyPlayNote =
    "Easy play on: a tap anywhere plays the next move. Space, Enter or a gamepad's A always do.";
inline constexpr const char* kLessMotionNote =
    "Less motion on: calm eases, small sparkles, nothing spins or rains.";
inline constexpr const char* kDailyPlayNote =
    "At the limit the chore in hand is finished, then the kitchen rests until tomorrow.";

}  // namespace game::texts
