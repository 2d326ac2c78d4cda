#pragma once
// The parents' corner, opened from the menu's "ParentsButton" once a grown-up has passed the
// gate: the music and sound-effect switches, personalised ads (off unless a parent turns them
// on), "Start again" (with an "Are you sure?" step), "Open every level", the privacy text and the
// game's version. Every choice is kept in the settings, beside the level keys.

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace game {

class ParentsCorner : public engine::Behaviour {
    SK_BEHAVIOUR(ParentsCorner)
public:
    /// The "Are you sure?" step of "Start again"; inactive until asked for.
    engine::ObjectRef sure;

    /// Each opening shows the switches as stored, without the sure step or an old note.
    void onEnable() override;

    // The corner's buttons.
    void Music();
    void SoundEffects();
    void PersonalisedAds();
    void StartAgain();
    void StartAgainYes();
    void StartAgainNo();
    void OpenEveryLevel();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    void showSwitches() const;
    void note(const char* text) const;
};

}  // namespace game
