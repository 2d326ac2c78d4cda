/*
 * Builds analytics events from the game's reports and passes them through one gate, send, which
 * either drops an event or moves it on to the service. Forgetting goes straight to the service, so
 * it works with play notes switched off too.
 */
#include "ads/Analytics.h"

#include "ads/sdk/AnalyticsService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace game {

namespace {
// The setting is read for each event, so a change counts from the next report on. With no service,
// the event is lost without a log line.
void send(engine::Engine& engine, sdk::AnalyticsEvent event) {
    if (!Analytics::playNotesOn(engine)) {
        engine.log().write("Play notes are off: " + event.name + " dropped");
        return;
    }
    if (sdk::AnalyticsService* service = sdk::AnalyticsService::of(engine))
        service->logEvent(std::move(event));
}
}  // namespace

bool Analytics::playNotesOn(const engine::Engine& engine) {
    // Only a stored 1 switches the notes off; another number, such as 2, leaves them on.
    return engine.settings().getInt(kPlayNotesOffKey) != 1;
}

void Analytics::setPlayNotesOn(engine::Engine& engine, bool on) {
    // The key says "off", so the value is inverted: true stores 0.
    engine.settings().setInt(kPlayNotesOffKey, on ? 0 : 1);
}

void Analytics::forget(engine::Engine& engine) {
    if (sdk::AnalyticsService* service = sdk::AnalyticsService::of(engine)) service->forget();
}

void Analytics::LogLevelStart(engine::Engine& engine, const std::string& SceneSequnce) {
    send(engine, {sdk::AnalyticsService::kLevelStart,
                  {{sdk::AnalyticsService::kParamLevel, SceneSequnce}}});
}

void Analytics::LogGamePlay(engine::Engine& engine, const std::string& SceneSequnce) {
    send(engine, {sdk::AnalyticsService::kLevelEnd,
                  {{sdk::AnalyticsService::kParamLevelName, SceneSequnce}}});
}

void Analytics::LogEvent(engine::Engine& engine, const std::string& eventCategory,
                         const std::string& eventName, float value) {
    // The category becomes the event's own name: ("shop", "coins", 2) sends event "shop" with
    // coins = 2.0.
    send(engine, {eventCategory, {{eventName, static_cast<double>(value)}}});
}

void Analytics::initialize(bool) {}
void Analytics::LogLevelFail(std::int32_t) {}
void Analytics::rewardedVideoFailed(const std::string&, std::int32_t) {}
void Analytics::rewardGivenToUser(const std::string&, std::int32_t) {}
void Analytics::GameOver() {}

}  // namespace game
