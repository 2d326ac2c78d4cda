#include "flow/ChildrenCorner.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/World.h"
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
    engine::Object* o = engine.find(name);
    if (o == nullptr) return;
    if (o->image) o->image->sprite = on ? "pillGreen" : "pillPlain";
    if (o->text) {
        o->text->text = text;
        o->text->args = std::move(args);
        o->text->color = on ? engine::Color::white() : kInk;
    }
}

}  // namespace

void ChildrenCorner::onEnable() {
    note("");
    showSwitches();
}

void ChildrenCorner::showSwitches() const {
    engine::Engine& e = engine();
    showPill(e, "KidsEasyPlay", texts::cornerSwitch(texts::kEasyPlay, KeyPlay::easyPlay(e)),
             KeyPlay::easyPlay(e));
    showPill(e, "KidsLessMotion", texts::cornerSwitch(texts::kLessMotion, motion::lessMotion(e)),
             motion::lessMotion(e));
    const ScreenTime* time = ScreenTime::of(e);
    const int minutes = time != nullptr ? time->dailyMinutes() : 0;
    if (minutes > 0)
        showPill(e, "KidsDailyPlay", texts::kDailyPlay, true, {std::to_string(minutes)});
    else
        showPill(e, "KidsDailyPlay", texts::kNoDailyLimit, false);
}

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

const engine::MethodTable& ChildrenCorner::methods() const {
    static const engine::MethodTable table{
        SK_METHOD(ChildrenCorner, EasyPlay),
        SK_METHOD(ChildrenCorner, LessMotion),
        SK_METHOD(ChildrenCorner, DailyPlay),
        SK_METHOD(ChildrenCorner, Close),
    };
    return table;
}

}  // namespace game
