/*
 * Asks the analytics service to check its dependencies and finishes the set-up in the callback,
 * which works from the engine and a weak reference because this behaviour may be gone by then.
 */
#include "ads/AnalyticsInit.h"

#include "ads/sdk/AnalyticsService.h"
#include "engine/BehaviourRef.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

void AnalyticsInit::onStart() {
    sdk::AnalyticsService* service = sdk::AnalyticsService::of(engine());
    if (service == nullptr) {
        engine().log().write("AnalyticsInit: no analytics service to ready");
        return;
    }
    engine::Engine* e = &engine();
    service->checkAndFixDependencies(
        [e, self = engine::BehaviourRef<AnalyticsInit>(*this)](sdk::DependencyStatus status) {
            // The service is looked up again when the answer comes. If it is missing, the line
            // below is logged even when the status is Available, and collection is not switched
            // on.
            sdk::AnalyticsService* s = sdk::AnalyticsService::of(*e);
            if (status != sdk::DependencyStatus::Available || s == nullptr) {
                e->log().write("Could not resolve all analytics dependencies: " +
                               std::string(sdk::statusName(status)));
                return;
            }
            // The menu may have been left while the check ran; collection goes on all the same.
            if (AnalyticsInit* init = self.get()) init->app = &s->defaultApp();
            s->setCollectionEnabled(true);
        });
}

}  // namespace game
