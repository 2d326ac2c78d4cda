#include "flow/Progress.h"

#include <algorithm>
#include <iterator>

#include "ads/Analytics.h"
#include "ads/VornAdHandler.h"
#include "engine/SettingsStore.h"
#include "engine/text/Texts.h"
#include "flow/AppConstants1.h"
#include "flow/ScreenTime.h"
#include "flow/SoundSwitches.h"
#include "flow/play/KeyPlay.h"
#include "kit/Motion.h"

namespace game::progress {

namespace {

constexpr std::string_view kGrownUpsChoices[] = {
    soundSwitches::kMusicOffKey,  soundSwitches::kSoundEffectsOffKey,
    Analytics::kPlayNotesOffKey,  VornAdHandler::kPersonalisedAdsKey,
    engine::Texts::kSettingsKey,  KeyPlay::kEasyPlayKey,
    motion::kLessMotionKey,       ScreenTime::kDailyMinutesKey,
    ScreenTime::kDayKey,          ScreenTime::kSecondsKey};

constexpr const char* kLevelKeys[] = {AppConstants1::Level2Lock, AppConstants1::Level3Lock,
                                      AppConstants1::Level4Lock, AppConstants1::Level5Lock};

}  // namespace

bool isProgress(std::string_view key) {
    // With several children each child's keys are kept in a section ("Child2:Level2Lock"),
    // which is what it would be without; the list of children ("Child", "ChildAnimal2") is not.
    if (key.starts_with("Child")) {
        const std::size_t mark = key.find(':');
        return mark != std::string_view::npos && isProgress(key.substr(mark + 1));
    }
    return std::find(std::begin(kGrownUpsChoices), std::end(kGrownUpsChoices), key) ==
           std::end(kGrownUpsChoices);
}

engine::SettingsRules rules() {
    return {.progress = isProgress};
}

void startAgain(engine::SettingsStore& settings) {
    // The progress of the child playing now: the section its level keys are kept in.
    const std::string probe = AppConstants1::Level2Lock;
    const std::string kept = settings.keptAs(probe);
    const std::string section = kept.substr(0, kept.size() - probe.size());
    settings.change([&section](engine::SettingsChange& c) {
        c.forget({.prefix = section, .progressOnly = true, .forever = false});
    });
}

void openEveryLevel(engine::SettingsStore& settings) {
    settings.change([](engine::SettingsChange& c) {
        for (const char* key : kLevelKeys) c.set(key, 1);
    });
}

}  // namespace game::progress
