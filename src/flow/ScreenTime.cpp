#include "flow/ScreenTime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "flow/BuildIndex.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"

namespace game {

ScreenTime::ScreenTime(engine::Engine& engine) : engine_(engine) {
    reload();
}

void ScreenTime::reload() {
    const engine::SettingsStore& settings = engine_.settings();
    day_ = settings.getInt(kDayKey);
    seconds_ = std::max(0, settings.getInt(kSecondsKey));
    savedWhole_ = static_cast<int>(seconds_);
    graceEnds_ = -1;
    newDayIfItIs();
    if (dailyMinutes() > 0 && !ticking_) schedule();
    if (dailyMinutes() == 0 && ticking_) {
        engine_.scheduler().cancelTasks(this);
        ticking_ = false;
    }
}

ScreenTime::~ScreenTime() {
    engine_.scheduler().cancelTasks(this);
}

ScreenTime& ScreenTime::install(engine::Engine& engine) {
    ScreenTime& time = engine.services().install<ScreenTime>(engine);
    engine.scenes().setRedirect([&engine](const engine::SceneEntry& requested) {
        const ScreenTime* t = of(engine);
        return t != nullptr ? t->instead(requested) : nullptr;
    });
    return time;
}

ScreenTime* ScreenTime::of(engine::Engine& engine) {
    return engine.services().find<ScreenTime>();
}

int ScreenTime::dailyMinutes() const {
    const int m = engine_.settings().getInt(kDailyMinutesKey);
    return std::find(kLimits.begin(), kLimits.end(), m) != kLimits.end() ? m : 0;
}

void ScreenTime::setDailyMinutes(int minutes) {
    if (std::find(kLimits.begin(), kLimits.end(), minutes) == kLimits.end()) minutes = 0;
    engine_.settings().setInt(kDailyMinutesKey, minutes);
    graceEnds_ = -1;  // a new limit: the scene in hand is measured against it afresh
    if (minutes > 0 && !ticking_) schedule();
    if (minutes == 0) {
        engine_.scheduler().cancelTasks(this);
        ticking_ = false;
    }
}

int ScreenTime::nextLimit(int minutes) {
    const auto it = std::find(kLimits.begin(), kLimits.end(), minutes);
    if (it == kLimits.end()) return kLimits.front();
    return it + 1 == kLimits.end() ? 0 : *(it + 1);
}

bool ScreenTime::resting() const {
    const int limit = dailyMinutes();
    return limit > 0 && seconds_ >= limit * 60.0 && engine_.app().today() <= day_;
}

void ScreenTime::playOn() {
    seconds_ = 0.0;
    graceEnds_ = -1;
    engine_.log().write("Screen time: a grown-up let play go on; today's count starts again");
    save();
}

const engine::SceneEntry* ScreenTime::instead(const engine::SceneEntry& requested) const {
    if (requested.index == indexOf(BuildIndex::Rest) || !resting()) return nullptr;
    return engine_.scenes().entry(indexOf(BuildIndex::Rest));
}

// A later day than the one kept starts at zero; an earlier one (a clock set back) keeps
// counting into the day kept, so that changing the clock grants nothing.
void ScreenTime::newDayIfItIs() {
    const int today = engine_.app().today();
    if (today <= day_) return;
    const bool had = day_ != 0;
    day_ = today;
    seconds_ = 0.0;
    graceEnds_ = -1;
    if (had || dailyMinutes() > 0) save();
}

void ScreenTime::save() {
    savedWhole_ = static_cast<int>(seconds_);
    engine_.settings().setInt(kDayKey, day_);
    engine_.settings().setInt(kSecondsKey, savedWhole_);
}

void ScreenTime::schedule() {
    ticking_ = true;
    lastTick_ = engine_.time().ticks();
    // A task asked for by a task runs in the next frame's step: once a frame, after the
    // pointer and the updates, so a scene left by this frame's tap is already asked for.
    engine_.scheduler().at(
        lastTick_, [this] { tick(); }, this);
}

void ScreenTime::tick() {
    const engine::Ticks now = engine_.time().ticks();
    const double dt = engine::toSeconds(now - lastTick_);
    lastTick_ = now;
    engine_.scheduler().at(
        now, [this] { tick(); }, this);
    const int limit = dailyMinutes();
    if (limit <= 0) return;
    newDayIfItIs();
    if (engine_.scenes().activeIndex() == indexOf(BuildIndex::Rest)) return;  // not playing
    seconds_ += dt;
    if (static_cast<int>(seconds_) >= savedWhole_ + kSaveEvery) save();
    if (seconds_ < limit * 60.0) return;
    if (graceEnds_ < 0) {
        graceEnds_ = now + engine::toTicks(kGraceSeconds);
        save();
        engine_.log().write("Screen time: today's " + std::to_string(limit) +
                            " minutes are played; the scene in hand ends, then the kitchen rests");
    }
    // A scene asked for in this frame opens as the rest (the redirect sees to it); at the end
    // of the grace the rest comes anyway.
    if (now >= graceEnds_ && !engine_.scenes().loadPending())
        engine_.scenes().load(indexOf(BuildIndex::Rest));
}

}  // namespace game
