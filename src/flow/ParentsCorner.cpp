/*
 * Draws the grown-ups' settings page and carries out its buttons, which reach the methods by name
 * through the method table. A switch press changes the stored value and then repaints the pills
 * from what is stored, so the page keeps no copy of its own. The language list is built at its
 * first opening, then hidden and shown again. The two resets share one question step: ask() notes
 * which was meant in asked_, and SureYes() or SureNo() settles it. Lookups by name that find
 * nothing are skipped.
 */
#include "flow/ParentsCorner.h"

#include <string>

#include "ads/Analytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "engine/text/Texts.h"
#include "flow/BuildIndex.h"
#include "flow/GameManager.h"
#include "flow/GrownUpTexts.h"
#include "flow/Progress.h"
#include "flow/ScreenTime.h"
#include "flow/SoundSwitches.h"
#include "kit/Motion.h"
#include "kit/UiObjects.h"

namespace game {

namespace {

const engine::Color kInk{0.45f, 0.28f, 0.22f, 1.0f};

// A switch reads as a pill: green and white when on, cream and brown when off.
void showSwitch(engine::Engine& engine, const char* name, const texts::Switch& label, bool on) {
    engine::Object* o = engine.find(name);
    if (o == nullptr) return;
    if (o->image) o->image->sprite = on ? "pillGreen" : "pillPlain";
    if (o->text) {
        o->text->text = texts::cornerSwitch(label, on);
        o->text->color = on ? engine::Color::white() : kInk;
    }
}

// The list covers the corner's panel: the device's choice on top, the languages four a row.
constexpr engine::Vec3 kListAt{0.0f, -0.3f, 0.0f};
constexpr engine::Vec2 kListSize{8.4f, 4.9f};
constexpr engine::Vec2 kChoiceSize{1.95f, 0.8f};
constexpr float kChoiceFont = 0.24f;

// Same colours as showSwitch, but the words stay as they are, since a choice keeps its name
// whether chosen or not.
void showChoice(engine::Object& o, bool chosen) {
    if (o.image) o.image->sprite = chosen ? "pillGreen" : "pillPlain";
    if (o.text) o.text->color = chosen ? engine::Color::white() : kInk;
}

}  // namespace

void ParentsCorner::onEnable() {
    // The step and asked_ are reset together, so a question left open when the page was last
    // closed cannot be answered now.
    if (engine::Object* step = sure.get()) step->setActive(false);
    if (engine::Object* page = children.get()) page->setActive(false);
    asked_ = Asked::Nothing;
    setText("CornerNote", "");
    setText("CornerForget", texts::kForgetEverything);
    if (engine::Object* v = engine().find("CornerVersion"); v != nullptr && v->text) {
        v->text->text = texts::kVersion;
        v->text->args = {SK_VERSION};
    }
    // A list left open last time is put away; before its first opening there is no list and this
    // does nothing.
    CloseLanguages();
    showSwitches();
    showLanguage();
}

void ParentsCorner::showLanguage() {
    // Noted before the early return, so that onUpdate does not try again every frame when the
    // button is absent.
    named_ = &engine().texts().language();
    engine::Object* o = engine().find("CornerLanguage");
    if (o == nullptr || !o->text) return;
    o->text->text = texts::kLanguage;
    o->text->args = {std::string(named_->ownName)};
}

void ParentsCorner::onUpdate() {
    // Compares addresses, not names. showLanguage moves named_ on, so this runs once for each
    // change of language.
    if (&engine().texts().language() != named_) showLanguage();
}

// Builds the list under this object, with every pill drawn as not chosen; Languages() marks the
// chosen one afterwards. The buttons carry a Language::id as their argument, and 0 stands for the
// device's choice.
engine::Object& ParentsCorner::buildLanguageList() {
    engine::World& world = engine().world();
    engine::Object& list = world.create("LanguageList", &object());
    ui::panel(list, "ParentsCorner", "CloseLanguages");  // the back key closes it
    ui::image(ui::object(world, "LanguagePanel", list, kListAt, kListSize), "panel");
    engine::Object& device =
        ui::object(world, "Language0", list, {0.0f, 1.45f, 0.0f}, {3.6f, kChoiceSize.y});
    ui::image(device, "pillPlain");
    ui::text(device, texts::kSameAsTheDevice, kChoiceFont, kInk);
    ui::button(device, "ParentsCorner", "ChooseLanguage", 0);
    int i = 0;
    for (const engine::Language& l : engine::languages()) {
        // The sixth language has i = 5, so row 1 and col 1, and sits at x = -2.97 + 1.98 = -0.99,
        // y = 0.5 - 0.9 = -0.4. The panel reaches down to -0.3 - 2.45 = -2.75, which holds four
        // rows, or sixteen languages; a fifth row would be centred at -3.1, below it.
        const int row = i / 4, col = i % 4;
        engine::Object& choice = ui::object(
            world, "Language" + std::to_string(l.id), list,
            {-2.97f + 1.98f * static_cast<float>(col), 0.5f - 0.9f * static_cast<float>(row), 0},
            kChoiceSize);
        ui::image(choice, "pillPlain");
        ui::text(choice, std::string(l.ownName), kChoiceFont, kInk);
        // The name is written in its own language, so the label carries that code and not the one
        // of the language now spoken.
        choice.text->language = l.code;
        ui::button(choice, "ParentsCorner", "ChooseLanguage", l.id);
        ++i;
    }
    engine::Object& close =
        ui::object(world, "LanguageClose", list, {3.6f, 1.45f, 0.0f}, {0.85f, 0.85f});
    ui::image(close, "close");
    ui::button(close, "ParentsCorner", "CloseLanguages");
    return list;
}

// The list is made once and kept in list_, but the marks are painted at each opening, because
// ChooseLanguage stores a choice without repainting them.
void ParentsCorner::Languages() {
    engine::Object* list = list_.get();
    if (list == nullptr) {
        list = &buildLanguageList();
        list_ = engine::ObjectRef(list);
    }
    list->setActive(true);
    const int chosen = engine().settings().getInt(engine::Texts::kSettingsKey);
    // A stored id that matches no language counts as 0, so the device's button is the one lit.
    const int shown = engine::languageById(chosen) != nullptr ? chosen : 0;
    // The choices are told from the panel and the close button by the method they call. The
    // empty() test must come before onClick[0] is read.
    for (engine::Object* child : list->children())
        if (child->button && !child->button->onClick.empty() &&
            child->button->onClick[0].method == "ChooseLanguage")
            showChoice(*child, child->button->onClick[0].argument == shown);
}

void ParentsCorner::ChooseLanguage(std::int32_t id) {
    // Stored first, because update() is handed the settings to work from. An unknown id is kept as
    // 0. If the new words are not there yet, showLanguage still names the old language and
    // onUpdate corrects it later.
    engine().settings().setInt(engine::Texts::kSettingsKey,
                               engine::languageById(id) != nullptr ? id : 0);
    engine().texts().update(engine().settings(), engine().log());
    CloseLanguages();
    showLanguage();
}

void ParentsCorner::CloseLanguages() {
    if (engine::Object* list = list_.get()) list->setActive(false);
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
    // The new value is the opposite of what is stored, not of what the pill shows; the two
    // switches below work the same way.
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
    // The note stays until the page is opened again or "Start again" replaces it.
    setText("CornerNote", texts::kEveryLevelOpen);
}

void ParentsCorner::Children() {
    if (engine::Object* page = children.get()) page->setActive(true);
}

// One step serves both questions, so a second request simply replaces the first, words and all.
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
    // Copied first, because SureNo() clears asked_. With the step closed before the work begins, a
    // second press finds Asked::Nothing and does nothing.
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
    // The stores are emptied before anything reads them again: ScreenTime::reload() takes its day
    // and seconds from the settings, so run any earlier it would pick up the old count. The
    // closing log line likewise comes after the log is forgotten, or it would be lost with the
    // rest.
    engine().log().forget();
    engine().settings().forget();
    Analytics::forget(engine());
    soundSwitches::refresh(engine());
    motion::refresh(engine());
    if (ScreenTime* time = ScreenTime::of(engine())) time->reload();
    // Assigns a fresh value in place, so session state such as activeReward goes back to its
    // default.
    GameManager::Instance(engine()) = GameManager{};
    engine().log().write("Forgot everything: the game starts afresh");
    engine().scenes().load(indexOf(BuildIndex::MainMenu));
}

// The method names given as strings in buildLanguageList must match entries here. The table is
// built on the first call and shared by all instances.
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
        SK_METHOD(ParentsCorner, Languages),
        SK_METHOD(ParentsCorner, ChooseLanguage),
        SK_METHOD(ParentsCorner, CloseLanguages),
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
