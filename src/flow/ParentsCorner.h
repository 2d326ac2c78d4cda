#pragma once
// The parents' corner, opened from the menu's "ParentsButton" once a grown-up has passed the
// gate: the music and sound-effect switches, personalised ads (off unless a parent turns them
// on), "Start again" (with an "Are you sure?" step), "Open every level", the privacy text and the
// game's version, and the language the game speaks (the device's unless a parent picks another).
// Every choice is kept in the settings, beside the level keys.

#include <cstdint>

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
    /// Opens the list of languages, each named in its own words.
    void Languages();
    /// Speaks the language with this Language::id from now on, 0 for the device's; keeps the
    /// choice and closes the list.
    void ChooseLanguage(std::int32_t id);
    void CloseLanguages();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    void showSwitches() const;
    void showLanguage() const;
    engine::Object& buildLanguageList();

    engine::ObjectRef list_;  // the languages' list, made when first opened
    void note(const char* text) const;
};

}  // namespace game
