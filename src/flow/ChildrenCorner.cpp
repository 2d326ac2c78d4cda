/*
 * Fills the children's page from the state kept elsewhere and turns its button taps into changes
 * there. The children come from Children, Easy play and Less motion from KeyPlay and motion, and
 * the daily limit from ScreenTime; the page itself holds just the reference to its "sure" step. A
 * button method changes one of these and then redraws through showChildren or showSwitches, which
 * read everything afresh. Switching child needs both, since the two ways of playing belong to the
 * child who plays.
 */
#include "flow/ChildrenCorner.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "flow/ChildPicker.h"
#include "flow/Children.h"
#include "flow/GrownUpTexts.h"
#include "flow/ScreenTime.h"
#include "flow/play/KeyPlay.h"
#include "kit/Motion.h"

namespace game {

namespace {

const engine::Color kInk{0.45f, 0.28f, 0.22f, 1.0f};

// A switch reads as a pill: green and white when on, cream and brown when off.
void showPill(engine::Engine& engine, const char* name, const char* text, bool on,
              std::vector<std::string> args = {}) {
    // A pill the scene lacks is skipped, and so is an image or a text the object lacks.
    engine::Object* o = engine.find(name);
    if (o == nullptr) return;
    if (o->image) o->image->sprite = on ? "pillGreen" : "pillPlain";
    if (o->text) {
        o->text->text = text;
        // Replaced on every call, so the minutes of an earlier limit do not linger under a label
        // that takes none.
        o->text->args = std::move(args);
        o->text->color = on ? engine::Color::white() : kInk;
    }
}

}  // namespace

// Close leaves the step as it was, so a question left open is put away here before the page shows
// again.
void ChildrenCorner::onEnable() {
    if (engine::Object* step = sure.get()) step->setActive(false);
    note("");
    showChildren();
    showSwitches();
}

// Each child's animal in its place, the one who plays bright and the others soft; "Add a child"
// while there is room, "Remove this child" while there is another.
void ChildrenCorner::showChildren() const {
    const Children* children = Children::of(engine());
    if (children == nullptr) return;
    // A new picture from nextAnimal does not go through the changed callback, so the menu's button
    // is brought up to date from here.
    ChildPicker::showMenuButton(engine());
    const std::vector<Children::Child> kids = children->all();
    const int now = children->now().number;
    for (int slot = 1; slot <= Children::kMost; ++slot) {
        const std::string name = "KidsChild" + std::to_string(slot);
        // findAll also reaches cards switched off by an earlier call, which must come back when a
        // child is added.
        const std::vector<engine::Object*> found = engine().world().findAll(name);
        if (found.empty()) continue;
        engine::Object* card = found.front();
        const bool there = slot <= static_cast<int>(kids.size());
        card->setActive(there);
        if (!there) continue;
        // A slot is a place in the list, not a child's number: with children 1 and 3 left, slot 2
        // shows child 3.
        const Children::Child& kid = kids[static_cast<std::size_t>(slot - 1)];
        const bool playing = kid.number == now;
        if (card->image) card->image->color = engine::Color::white(playing ? 1.0f : 0.45f);
        for (engine::Object* animal : card->children())
            if (animal->image) {
                // Animals count from 1 and the array from 0, so animal 3 takes index 2,
                // "rabbitFace". Children keeps the number within 1 to 8, which makes the index
                // valid.
                animal->image->sprite =
                    Children::kAnimals[static_cast<std::size_t>(kid.animal - 1)];
                animal->image->color = engine::Color::white(playing ? 1.0f : 0.55f);
            }
    }
    for (engine::Object* add : engine().world().findAll("KidsAdd"))
        add->setActive(static_cast<int>(kids.size()) < Children::kMost);
    for (engine::Object* remove : engine().world().findAll("KidsRemove"))
        remove->setActive(kids.size() > 1);
}

// The slot is turned into a child's number through a fresh list, in the same order that
// showChildren used for the cards. A slot outside the list does nothing.
void ChildrenCorner::Pick(std::int32_t slot) {
    Children* children = Children::of(engine());
    if (children == nullptr) return;
    const std::vector<Children::Child> kids = children->all();
    if (slot < 1 || slot > static_cast<int>(kids.size())) return;
    const int number = kids[static_cast<std::size_t>(slot - 1)].number;
    // The child who plays already: their picture is the next animal free.
    if (number == children->now().number)
        children->nextAnimal(number);
    else
        children->choose(number);
    note("");
    showChildren();
    showSwitches();
}

// add() refuses when there are already kMost children, and the page then stays as it is. Otherwise
// the new child plays at once, so the switches are redrawn too.
void ChildrenCorner::AddChild() {
    Children* children = Children::of(engine());
    if (children == nullptr || !children->add()) return;
    note(texts::kChildAdded);
    showChildren();
    showSwitches();
}

// Nothing is removed yet. Without the step to ask with, the tap does nothing, so no child goes
// unasked.
void ChildrenCorner::RemoveChild() {
    engine::Object* step = sure.get();
    const Children* children = Children::of(engine());
    if (step == nullptr || children == nullptr) return;
    step->setActive(true);
    // The step shows whose levels go.
    if (engine::Object* animal = engine().find("KidsSureAnimal"); animal && animal->image)
        animal->image->sprite =
            Children::kAnimals[static_cast<std::size_t>(children->now().animal - 1)];
}

void ChildrenCorner::SureNo() {
    if (engine::Object* step = sure.get()) step->setActive(false);
}

// The step closes first, so it goes away even when remove() refuses, as it does for the last
// child. The child removed is the one playing at this moment, and another plays afterwards.
void ChildrenCorner::SureYes() {
    SureNo();
    Children* children = Children::of(engine());
    if (children == nullptr || !children->remove(children->now().number)) return;
    note("");
    showChildren();
    showSwitches();
}

void ChildrenCorner::showSwitches() const {
    engine::Engine& e = engine();
    showPill(e, "KidsEasyPlay", texts::cornerSwitch(texts::kEasyPlay, KeyPlay::easyPlay(e)),
             KeyPlay::easyPlay(e));
    showPill(e, "KidsLessMotion", texts::cornerSwitch(texts::kLessMotion, motion::lessMotion(e)),
             motion::lessMotion(e));
    const ScreenTime* time = ScreenTime::of(e);
    // Without the ScreenTime service the pill reads as no limit, the same as 0 minutes.
    const int minutes = time != nullptr ? time->dailyMinutes() : 0;
    if (minutes > 0)
        showPill(e, "KidsDailyPlay", texts::kDailyPlay, true, {std::to_string(minutes)});
    else
        showPill(e, "KidsDailyPlay", texts::kNoDailyLimit, false);
}

// An empty text clears the line, which is how the other methods take an old note away.
void ChildrenCorner::note(const char* text) const {
    if (engine::Object* n = engine().find("KidsNote"); n != nullptr && n->text)
        n->text->text = text;
}

void ChildrenCorner::EasyPlay() {
    const bool on = !KeyPlay::easyPlay(engine());
    KeyPlay::setEasyPlay(engine(), on);
    showSwitches();
    note(on ? texts::kEasyPlayNote : "");
}

void ChildrenCorner::LessMotion() {
    const bool on = !motion::lessMotion(engine());
    motion::setLessMotion(engine(), on);
    showSwitches();
    note(on ? texts::kLessMotionNote : "");
}

// The step from one limit to the next is ScreenTime's. When it comes round to 0 there is no limit,
// and the note is cleared.
void ChildrenCorner::DailyPlay() {
    ScreenTime* time = ScreenTime::of(engine());
    if (time == nullptr) return;
    const int next = ScreenTime::nextLimit(time->dailyMinutes());
    time->setDailyMinutes(next);
    showSwitches();
    note(next > 0 ? texts::kDailyPlayNote : "");
}

void ChildrenCorner::Close() {
    object().setActive(false);
}

// These names are what a button's method is looked up by, so renaming a method also means changing
// the buttons that name it.
const engine::MethodTable& ChildrenCorner::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(ChildrenCorner, EasyPlay),
        SK_METHOD(ChildrenCorner, LessMotion),
        SK_METHOD(ChildrenCorner, DailyPlay),
        SK_METHOD(ChildrenCorner, Close),
        SK_METHOD(ChildrenCorner, Pick),
        SK_METHOD(ChildrenCorner, AddChild),
        SK_METHOD(ChildrenCorner, RemoveChild),
        SK_METHOD(ChildrenCorner, SureYes),
        SK_METHOD(ChildrenCorner, SureNo),
    };
    return table;
}

const engine::FieldTable& ChildrenCorner::fields() const {
    static const engine::FieldTable table{engine::field("sure", &ChildrenCorner::sure)};
    return table;
}

}  // namespace game
