/*
 * Puts the parents' gate in front of a cross-promotion panel: the request hands the gate a
 * callback, and the panel is activated when that callback runs.
 */
#include "ads/CrossPromotion.h"

#include "engine/BehaviourRef.h"
#include "engine/Engine.h"
#include "flow/ParentGate.h"

namespace game {

void CrossPromotion::askCrossPromoAd() {
    ParentGate::ask(engine(), GatePurpose::CrossPromotion,
                    engine::callbackTo(*this, &CrossPromotion::CallCrossPromoAd));
}

void CrossPromotion::CallCrossPromoAd() {
    const int index = engine().random().range(0, 1);  // from 0 up to, not including, 1
    // With no panels, index 0 is not below size 0, so the call ends before the array is read.
    if (index >= static_cast<int>(AdsArray.size())) return;
    // A reference whose object no longer resolves gives null, and nothing is shown.
    if (engine::Object* panel = AdsArray[index].get()) panel->setActive(true);
}

const engine::MethodTable& CrossPromotion::methods() const {
    static const engine::MethodTable table{SK_METHOD(CrossPromotion, askCrossPromoAd),
                                           SK_METHOD(CrossPromotion, CallCrossPromoAd)};
    return table;
}

const engine::FieldTable& CrossPromotion::fields() const {
    static const engine::FieldTable table{engine::field("AdsArray", &CrossPromotion::AdsArray)};
    return table;
}

}  // namespace game
