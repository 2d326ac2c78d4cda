#include "flow/ParentsCorner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/VornAdHandler.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "engine/text/Texts.h"
#include "flow/AppConstants1.h"
#include "flow/SoundSwitches.h"
#include "kit/UiObjects.h"

namespace game {

namespace {

const engine::Color kInk{0.45f, 0.28f, 0.22f, 1.0f};

// The grown-ups' own choices: "Start again" forgets the child's progress, not these.
constexpr const char* kParentsKeys[] = {
    soundSwitches::kMusicOffKey, soundSwitches::kSoundEffectsOffKey,
    VornAdHandler::kPersonalisedAdsKey, engine::Texts::kSettingsKey};

constexpr const char* kLevelKeys[] = {AppConstants1::Level2Lock, AppConstants1::Level3Lock,
                                      AppConstants1::Level4Lock, AppConstants1::Level5Lock};

// A switch reads as a pill: green and white when on, cream and brown when off.
// Each state is a message of its own, so a translator words the whole label.
void showSwitch(engine::Engine& engine, const char* name, const char* whenOn, const char* whenOff,
                bool on) {
    engine::Object* o = engine.find(name);
    if (o == nullptr) return;
    if (o->image) o->image->sprite = on ? "pillGreen" : "pillPlain";
    if (o->text) {
        o->text->text = on ? whenOn : whenOff;
        o->text->color = on ? engine::Color::white() : kInk;
    }
}

constexpr const char* kLanguageList = "LanguageList";

// The list covers the corner's panel: the device's choice on top, the languages four a row.
constexpr engine::Vec3 kListAt{0.0f, -0.3f, 0.0f};
constexpr engine::Vec2 kListSize{8.4f, 4.9f};
constexpr engine::Vec2 kChoiceSize{1.95f, 0.62f};
constexpr float kChoiceFont = 0.24f;

void showChoice(engine::Object& o, bool chosen) {
    if (o.image) o.image->sprite = chosen ? "pillGreen" : "pillPlain";
    if (o.text) o.text->color = chosen ? engine::Color::white() : kInk;
}

}  // namespace

void ParentsCorner::onEnable() {
    if (engine::Object* step = sure.get()) step->setActive(false);
    note("");
    if (engine::Object* v = engine().find("CornerVersion"); v != nullptr && v->text) {
        v->text->text = engine::message("Version %s");
        v->text->args = {SK_VERSION};
    }
    CloseLanguages();
    showSwitches();
    showLanguage();
}

void ParentsCorner::showLanguage() const {
    engine::Object* o = engine().find("CornerLanguage");
    if (o == nullptr || !o->text) return;
    o->text->text = engine::message("Language: %s");
    o->text->args = {std::string(engine().texts().language().ownName)};
}

engine::Object& ParentsCorner::buildLanguageList() {
    engine::World& world = engine().world();
    engine::Object& list = world.create(kLanguageList, &object());
    // Takes every press beside the choices, so nothing under the list is hit.
    ui::button(ui::object(world, "LanguageShade", list, {}, {9.0f, 6.0f}), "", "");
    ui::image(ui::object(world, "LanguagePanel", list, kListAt, kListSize), "panel");
    engine::Object& device =
        ui::object(world, "Language0", list, {0.0f, 1.45f, 0.0f}, {3.6f, kChoiceSize.y});
    ui::image(device, "pillPlain");
    ui::text(device, engine::message("Same as the device"), kChoiceFont, kInk);
    ui::button(device, "ParentsCorner", "ChooseLanguage", 0);
    int i = 0;
    for (const engine::Language& l : engine::languages()) {
        const int row = i / 4, col = i % 4;
        engine::Object& choice = ui::object(
            world, "Language" + std::to_string(l.id), list,
            {-2.97f + 1.98f * static_cast<float>(col), 0.55f - 0.8f * static_cast<float>(row), 0},
            kChoiceSize);
        ui::image(choice, "pillPlain");
        ui::text(choice, std::string(l.ownName), kChoiceFont, kInk);
        choice.text->language = l.code;
        ui::button(choice, "ParentsCorner", "ChooseLanguage", l.id);
        ++i;
    }
    engine::Object& close =
        ui::object(world, "LanguageClose", list, {3.55f, 1.45f, 0.0f}, {0.65f, 0.65f});
    ui::image(close, "close");
    ui::button(close, "ParentsCorner", "CloseLanguages");
    return list;
}

void ParentsCorner::Languages() {
    engine::Object* list = list_.get();
    if (list == nullptr) {
        list = &buildLanguageList();
        list_ = engine::ObjectRef(list);
    }
    list->setActive(true);
    const int chosen = engine().settings().getInt(engine::Texts::kSettingsKey);
    const bool known = engine::languageById(chosen) != nullptr;
    for (engine::Object* child : list->children())
        if (child->name().starts_with("Language") && child->button)
            if (auto id = child->button->onClick.empty() ? std::nullopt
                                                         : child->button->onClick[0].argument)
                showChoice(*child, *id == (known ? chosen : 0));
}

void ParentsCorner::ChooseLanguage(std::int32_t id) {
    engine().settings().setInt(engine::Texts::kSettingsKey,
                               engine::languageById(id) != nullptr ? id : 0);
    engine().texts().update(engine().settings(), engine().log());
    CloseLanguages();
    showLanguage();
}

void ParentsCorner::CloseLanguages() {
    if (engine::Object* list = list_.get()) list->setActive(false);
}

void ParentsCorner::showSwitches() const {
    showSwitch(engine(), "CornerMusic", engine::message("Music: on"), engine::message("Music: off"),
               soundSwitches::musicOn(engine()));
    showSwitch(engine(), "CornerSounds", engine::message("Sound effects: on"),
               engine::message("Sound effects: off"), soundSwitches::soundEffectsOn(engine()));
    showSwitch(engine(), "CornerAds", engine::message("Personalised ads: on"),
               engine::message("Personalised ads: off"),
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
    note(engine::message("Started again: only level 1 is open."));
}

void ParentsCorner::OpenEveryLevel() {
    for (const char* key : kLevelKeys) engine().settings().setInt(key, 1);
    note(engine::message("Every level is open."));
}

const engine::MethodTable& ParentsCorner::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(ParentsCorner, Music),           SK_METHOD(ParentsCorner, SoundEffects),
        SK_METHOD(ParentsCorner, PersonalisedAds), SK_METHOD(ParentsCorner, StartAgain),
        SK_METHOD(ParentsCorner, StartAgainYes),   SK_METHOD(ParentsCorner, StartAgainNo),
        SK_METHOD(ParentsCorner, OpenEveryLevel),  SK_METHOD(ParentsCorner, Languages),
        SK_METHOD(ParentsCorner, ChooseLanguage),  SK_METHOD(ParentsCorner, CloseLanguages),
    };
    return table;
}

const engine::FieldTable& ParentsCorner::fields() const {
    static const engine::FieldTable table{engine::field("sure", &ParentsCorner::sure)};
    return table;
}

}  // namespace game
