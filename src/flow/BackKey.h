#pragma once
// What the back key (Escape, Android's back) does, in one place for every scene: the topmost
// open panel (the parents' gate, the parents' corner and its steps, the privacy text, a pop-up)
// takes it first and closes, as its `onBack` says; otherwise the scene's own answer in the table
// of BackKey.cpp: the exit pop-up at the menu, "Leave this level?" in the intro, the selection,
// a loading screen and every level. A full-screen ad pauses the game and closes on it itself.
//
// It also puts the small home button ("HoldHome", held for 1.5 s) in the corner of every level,
// where a touch-only device finds the same pop-up.

#include "engine/Behaviour.h"

namespace game {

class BackKey : public engine::Behaviour {
    SK_BEHAVIOUR(BackKey)
public:
    static constexpr const char* kObjectName = "BackKey";
    static constexpr const char* kHomeButton = "HoldHome";

    /// Called once at set-up: the back key is heard in every scene from now on.
    static void install(engine::Engine& engine);

    /// What the back key does in a scene with no panel open.
    enum class Answer { Nothing, ExitPopUp, LeavePopUp };
    static Answer answerIn(int buildIndex);

    /// "HoldHome", once held: "Leave this level?".
    void AskToLeave();

    void onUpdate() override;

    const engine::MethodTable& methods() const override;

private:
    void placeHomeButton();

    int scene_ = -1;
};

}  // namespace game
