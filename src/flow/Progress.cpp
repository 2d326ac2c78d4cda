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
    return std::find(std::begin(kGrownUpsChoices), std::end(kGrownUpsChoices), key) ==
           std::end(kGrownUpsChoices);
}

engine::SettingsRules rules() {
    return {.progress = isProgress};
}

void startAgain(engine::SettingsStore& settings) {
    settings.change([](engine::SettingsChange& c) { c.forget(engine::SettingsScope::progress()); });
}

void openEveryLevel(engine::SettingsStore& settings) {
    settings.change([](engine::SettingsChange& c) {
        for (const char* key : kLevelKeys) c.set(key, 1);
    });
}

}  // namespace game::progress
