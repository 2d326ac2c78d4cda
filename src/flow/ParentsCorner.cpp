#include "flow/ParentsCorner.h"

#include <string>

#include "ads/Analytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "flow/BuildIndex.h"
#include "flow/GameManager.h"
#include "flow/GrownUpTexts.h"
#include "flow/Progress.h"
#include "flow/ScreenTime.h"
#include "flow/SoundSwitches.h"
#include "kit/Motion.h"

namespace game {

namespace {

const engine::Color kInk{0.45f, 0.28f, 0.22f, 1.0f};

// A switch reads as a pill: green and white when on, cream and brown when off.
void showSwitch(engine::Engine& engine, const char* name, const char* label, bool on) {
    engine::Object* o = engine.find(name);
    if (o == nullptr) return;
    if (o->image) o->image->sprite = on ? "pillGreen" : "pillPlain";
    if (o->text) {
        o->text->text = texts::cornerSwitch(label, on);
        o->text->color = on ? engine::Color::white() : kInk;
    }
}

}  // namespace

void ParentsCorner::onEnable() {
    if (engine::Object* step = sure.get()) step->setActive(false);
    if (engine::Object* page = children.get()) page->setActive(false);
    asked_ = Asked::Nothing;
    setText("CornerNote", "");
    setText("CornerForget", texts::kForgetEverything);
    if (engine::Object* v = engine().find("CornerVersion"); v != nullptr && v->text)
        v->text->text = std::string(texts::kVersion) + SK_VERSION;
    showSwitches();
}

void ParentsCorner::setText(const char* name, const char* text) const {
    if (engine::Object* o = engine().find(name); o != nullptr && o->text) o->text->text = text;
}

void ParentsCorner::showSwitches() const {
    showSwitch(engine(), "CornerMusic", texts::kMusic, soundSwitches::musicOn(engine()));
    showSwitch(engine(), "CornerSounds", texts::kSoundEffects,
               soundSwitches::soundEffectsOn(engine()));
    showSwitch(engine(), "CornerNotes", texts::kPlayNotes, Analytics::playNotesOn(engine()));
}

void ParentsCorner::Music() {
    soundSwitches::setMusicOn(engine(), !soundSwitches::musicOn(engine()));
    showSwitches();
}

void ParentsCorner::SoundEffects() {
    soundSwitches::setSoundEffectsOn(engine(), !soundSwitches::soundEffectsOn(engine()));
    showSwitches();
}

void ParentsCorner::PlayNotes() {
    Analytics::setPlayNotesOn(engine(), !Analytics::playNotesOn(engine()));
    showSwitches();
}

void ParentsCorner::OpenEveryLevel() {
    progress::openEveryLevel(engine().settings());
    setText("CornerNote", texts::kEveryLevelOpen);
}

void ParentsCorner::Children() {
    if (engine::Object* page = children.get()) page->setActive(true);
}

void ParentsCorner::ask(Asked what) {
    asked_ = what;
    if (engine::Object* step = sure.get()) step->setActive(true);  // found by name from now on
    const bool forget = what == Asked::ForgetEverything;
    setText("CornerSureText", forget ? texts::kForgetSure : texts::kStartAgainSure);
    setText("CornerSureYes", forget ? texts::kForgetYes : texts::kStartAgainYes);
    setText("CornerSureNo", forget ? texts::kKeepEverything : texts::kKeep);
}

void ParentsCorner::StartAgain() {
    ask(Asked::StartAgain);
}

void ParentsCorner::ForgetEverything() {
    ask(Asked::ForgetEverything);
}

void ParentsCorner::SureYes() {
    const Asked asked = asked_;
    SureNo();
    if (asked == Asked::StartAgain) StartAgainYes();
    if (asked == Asked::ForgetEverything) ForgetEverythingYes();
}

void ParentsCorner::SureNo() {
    asked_ = Asked::Nothing;
    if (engine::Object* step = sure.get()) step->setActive(false);
}

void ParentsCorner::StartAgainYes() {
    progress::startAgain(engine().settings());
    setText("CornerNote", texts::kStartedAgain);
}

void ParentsCorner::ForgetEverythingYes() {
    engine().log().forget();
    engine().settings().forget();
    Analytics::forget(engine());
    soundSwitches::refresh(engine());
    motion::refresh(engine());
    if (ScreenTime* time = ScreenTime::of(engine())) time->reload();
    GameManager::Instance(engine()) = GameManager{};
    engine().log().write("Forgot everything: the game starts afresh");
    engine().scenes().load(indexOf(BuildIndex::MainMenu));
}

const engine::MethodTable& ParentsCorner::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(ParentsCorner, Music),
        SK_METHOD(ParentsCorner, SoundEffects),
        SK_METHOD(ParentsCorner, PlayNotes),
        SK_METHOD(ParentsCorner, OpenEveryLevel),
        SK_METHOD(ParentsCorner, Children),
        SK_METHOD(ParentsCorner, StartAgain),
        SK_METHOD(ParentsCorner, ForgetEverything),
        SK_METHOD(ParentsCorner, SureYes),
        SK_METHOD(ParentsCorner, SureNo),
        SK_METHOD(ParentsCorner, StartAgainYes),
        SK_METHOD(ParentsCorner, ForgetEverythingYes),
    };
    return table;
}

const engine::FieldTable& ParentsCorner::fields() const {
    static const engine::FieldTable table{engine::field("sure", &ParentsCorner::sure),
                                          engine::field("children", &ParentsCorner::children)};
    return table;
}

}  // namespace game
