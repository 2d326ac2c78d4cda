/*
 * Turns each report that is still sent into one named event with a single parameter and passes it
 * to the analytics service through one helper.
 */
#include "ads/Analytics.h"

#include "ads/sdk/AnalyticsService.h"

namespace game {

namespace {
// When the engine has no service the event is dropped without a log line, so callers need no check
// of their own.
void send(engine::Engine& engine, sdk::AnalyticsEvent event) {
    if (sdk::AnalyticsService* service = sdk::AnalyticsService::of(engine))
        service->logEvent(std::move(event));
}
}  // namespace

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
    // The category becomes the event's name and eventName the key of its only parameter: quitting
    // in a scene called Menu sends "GameExitted" with Menu = 1.0.
    send(engine, {eventCategory, {{eventName, static_cast<double>(value)}}});
}

void Analytics::initialize(bool) {}
void Analytics::LogLevelFail(std::int32_t) {}
void Analytics::rewardedVideoFailed(const std::string&, std::int32_t) {}
void Analytics::rewardGivenToUser(const std::string&, std::int32_t) {}
void Analytics::GameOver() {}

}  // namespace game
