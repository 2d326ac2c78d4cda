#pragma once
// The parents' corner, opened from the menu's "ParentsButton" once a grown-up has passed the
// gate: the music and sound-effect switches, "Play notes" (whether the game keeps its analytics
// events), "Open every level", the privacy text, "Start again" (the child's progress goes) and
// "Forget everything" (every file the game keeps goes, and the game starts afresh), each of the
// last two after an "Are you sure?" step, the game's version, and the language the game speaks
// (the device's unless a parent picks another). Every choice is kept in the settings, beside
// the level keys.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
struct Language;
}  // namespace engine

namespace game {

class ParentsCorner : public engine::Behaviour {
    SK_BEHAVIOUR(ParentsCorner)
public:
    /// The "Are you sure?" step; inactive until asked for.
    engine::ObjectRef sure;
    /// The page for the children (see ChildrenCorner.h); inactive until asked for.
    engine::ObjectRef children;

    /// Each opening shows the switches as stored, without the sure step or an old note.
    void onEnable() override;
    /// A language whose words the page had to fetch is spoken a moment after it was chosen:
    /// the language button then names it.
    void onUpdate() override;

    // The corner's buttons.
    void Music();
    void SoundEffects();
    void PlayNotes();
    void OpenEveryLevel();
    /// "Children": the page of how the children play.
    void Children();
    /// "Start again" and "Forget everything" ask first; the sure step's buttons answer.
    void StartAgain();
    void ForgetEverything();
    void SureYes();
    void SureNo();
    /// Opens the list of languages, each named in its own words.
    void Languages();
    /// Speaks the language with this Language::id from now on, 0 for the device's; keeps the
    /// choice and closes the list.
    void ChooseLanguage(std::int32_t id);
    void CloseLanguages();

    /// The child's progress goes, in one save: the level keys, the levels videos opened, the
    /// marks of finished levels; the grown-ups' own choices stay.
    void StartAgainYes();
    /// Every file the game keeps goes (progress, the play notes, the log) and the game starts
    /// afresh at the menu, as a new install does.
    void ForgetEverythingYes();

    const engine::MethodTable& methods() const override;
    const engine::FieldTable& fields() const override;

private:
    enum class Asked { Nothing, StartAgain, ForgetEverything };
    void ask(Asked what);
    void showSwitches() const;
    void showLanguage();
    engine::Object& buildLanguageList();
    void setText(const char* name, const char* text) const;

    Asked asked_ = Asked::Nothing;
    engine::ObjectRef list_;                   // the languages' list, made when first opened
    const engine::Language* named_ = nullptr;  // the one the language button names
};

}  // namespace game
