#pragma once
// Every text that the grown-ups' panels made in code show (the parents' gate, the pop-up that
// leaves a level, the parents' corner's switches and steps), in one place. Each is a message of
// the game's catalogues (po/messages.pot), drawn in the game's language.

#include <string>

#include "engine/text/Message.h"

namespace game::texts {

inline constexpr const char* kAskAGrownUp = engine::message("Ask a grown-up");
/// The gate's question, its two numbers in digits: "What is 7 × 8?".
inline constexpr const char* kGateQuestion = engine::message("What is %s × %s?");
/// The question in English, as the state dump shows it.
std::string gateQuestion(int a, int b);
inline constexpr const char* kGateShut =
    engine::message("Too many tries. The gate opens again in a minute.");

inline constexpr const char* kLeaveLevel = engine::message("Leave this level?");

/// A switch of the parents' corner: each state a message of its own, so that a translator words
/// the whole label.
struct Switch {
    const char* on;
    const char* off;
};
inline constexpr const char* cornerSwitch(const Switch& s, bool on) {
    return on ? s.on : s.off;
}
inline constexpr Switch kMusic{engine::message("Music: on"), engine::message("Music: off")};
inline constexpr Switch kSoundEffects{engine::message("Sound effects: on"),
                                      engine::message("Sound effects: off")};
inline constexpr Switch kPlayNotes{engine::message("Play notes: on"),
                                   engine::message("Play notes: off")};
inline constexpr const char* kForgetEverything = engine::message("Forget everything");
inline constexpr const char* kStartAgainSure = engine::message(
    "Start again? Every level but the first closes again, also the ones videos opened.");
inline constexpr const char* kStartAgainYes = engine::message("Start again");
inline constexpr const char* kStartedAgain =
    engine::message("Started again: only level 1 is open.");
inline constexpr const char* kForgetSure = engine::message(
    "Forget everything? Progress, play notes and the log are deleted, and the game starts afresh.");
inline constexpr const char* kForgetYes = engine::message("Forget");
inline constexpr const char* kKeep = engine::message("Keep them");
inline constexpr const char* kKeepEverything = engine::message("Keep everything");
inline constexpr const char* kEveryLevelOpen = engine::message("Every level is open.");
/// The corner's small print; %s is the version.
inline constexpr const char* kVersion = engine::message("Version %s");
/// The corner's language button; %s is the language's own name.
inline constexpr const char* kLanguage = engine::message("Language: %s");
/// The first choice of the list of languages.
inline constexpr const char* kSameAsTheDevice = engine::message("Same as the device");

// The corner's page for the children: how each plays, and how long a day.
inline constexpr Switch kEasyPlay{engine::message("Easy play: on"),
                                  engine::message("Easy play: off")};
inline constexpr Switch kLessMotion{engine::message("Less motion: on"),
                                    engine::message("Less motion: off")};
/// The daily limit; %s is the number of minutes.
inline constexpr const char* kDailyPlay = engine::message("Daily play: %s minutes");
inline constexpr const char* kNoDailyLimit = engine::message("Daily play: no limit");
inline constexpr const char* kEasyPlayNote = engine::message(
    "A tap on the kitchen plays the next move. Space, Enter or a gamepad's A always do.");
inline constexpr const char* kLessMotionNote =
    engine::message("Calm eases and small sparkles; nothing spins or rains.");
inline constexpr const char* kDailyPlayNote = engine::message(
    "At the limit the chore in hand is finished, then the kitchen rests until tomorrow.");
inline constexpr const char* kChildAdded =
    engine::message("A new child plays now, from level 1, with a picture of their own.");

}  // namespace game::texts
