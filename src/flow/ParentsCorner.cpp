#include "flow/ParentsCorner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/VornAdHandler.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "flow/AppConstants1.h"
#include "flow/SoundSwitches.h"

namespace game {

namespace {

const engine::Color kInk{0.45f, 0.28f, 0.22f, 1.0f};

// The grown-ups' own choices: "Start again" forgets the child's progress, not these.
constexpr const char* kParentsKeys[] = {soundSwitches::kMusicOffKey,
                                        soundSwitches::kSoundEffectsOffKey,
                                        VornAdHandler::kPersonalisedAdsKey};

constexpr const char* kLevelKeys[] = {AppConstants1::Level2Lock, AppConstants1::Level3Lock,
                                      AppConstants1::Level4Lock, AppConstants1::Level5Lock};

// A switch reads as a pill: green and white when on, cream and brown when off.
void showSwitch(engine::Engine& engine, const char* name, const std::string& label, bool on) {
    engine::Object* o = engine.find(name);
    if (o == nullptr) return;
    if (o->image) o->image->sprite = on ? "pillGreen" : "pillPlain";
    if (o->text) {
        o->text->text = label + (on ? ": on" : ": off");
        o->text->color = on ? engine::Color::white() : kInk;
    }
}

}  // namespace

void ParentsCorner::onEnable() {
    if (engine::Object* step = sure.get()) step->setActive(false);
    note("");
    if (engine::Object* v = engine().find("CornerVersion"); v != nullptr && v->text)
        v->text->text = std::string("Version ") + SK_VERSION;
    showSwitches();
}

void ParentsCorner::showSwitches() const {
    showSwitch(engine(), "CornerMusic", "Music", soundSwitches::musicOn(engine()));
    showSwitch(engine(), "CornerSounds", "Sound effects", soundSwitches::soundEffectsOn(engine()));
    showSwitch(engine(), "CornerAds", "Personalised ads",
               VornAdHandler::personalisedAdsAllowed(engine()));
}

void ParentsCorner::note(const char* text) const {
    if (engine::Object* n = engine().find("CornerNote"); n != nullptr && n->text)
        n->text->text = text;
}

void ParentsCorner::Music() {
    soundSwitches::setMusicOn(engine(), !soundSwitches::musicOn(engine()));
    showSwitches();
}

void ParentsCorner::SoundEffects() {
    soundSwitches::setSoundEffectsOn(engine(), !soundSwitches::soundEffectsOn(engine()));
    showSwitches();
}

void ParentsCorner::PersonalisedAds() {
    VornAdHandler::setPersonalisedAds(engine(), !VornAdHandler::personalisedAdsAllowed(engine()));
    showSwitches();
}

void ParentsCorner::StartAgain() {
    if (engine::Object* step = sure.get()) step->setActive(true);
}

void ParentsCorner::StartAgainNo() {
    if (engine::Object* step = sure.get()) step->setActive(false);
}

void ParentsCorner::StartAgainYes() {
    // Every other key is the child's progress: the level keys and the keys of the levels that
    // videos opened (named after the selection's buttons). Removed one by one, each removal is
    // saved on its own, so the file is never without the grown-ups' choices.
    std::vector<std::string> progress;
    for (const auto& [key, value] : engine().settings().values())
        if (std::find(std::begin(kParentsKeys), std::end(kParentsKeys), key) ==
            std::end(kParentsKeys))
            progress.push_back(key);
    for (const std::string& key : progress) engine().settings().deleteKey(key);
    StartAgainNo();
    note("Started again: only level 1 is open.");
}

void ParentsCorner::OpenEveryLevel() {
    for (const char* key : kLevelKeys) engine().settings().setInt(key, 1);
    note("Every level is open.");
}

const engine::MethodTable& ParentsCorner::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(ParentsCorner, Music),           SK_METHOD(ParentsCorner, SoundEffects),
        SK_METHOD(ParentsCorner, PersonalisedAds), SK_METHOD(ParentsCorner, StartAgain),
        SK_METHOD(ParentsCorner, StartAgainYes),   SK_METHOD(ParentsCorner, StartAgainNo),
        SK_METHOD(ParentsCorner, OpenEveryLevel),
    };
    return table;
}

const engine::FieldTable& ParentsCorner::fields() const {
    static const engine::FieldTable table{engine::field("sure", &ParentsCorner::sure)};
    return table;
}

}  // namespace game
