/*
 * Records where an item rests when its handle starts, and carries out a successful drop. The
 * position and sorting order saved by onStart are what releaseWork passes to putBack, so they must
 * be captured before the first drag ends.
 */
#include "kit/drag/PublicEventDrag.h"

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace game {

void PublicEventDrag::onStart() {
    position = object().position();
    sortingOrder = object().sprite ? object().sprite->sortingOrder : 0;
}

void PublicEventDrag::land(const Landing& landing) {
    engine::Object& item = object();
    item.removeBehaviour(*this);
    if (landing.stopTweens) engine().tweens().stop(item);
    if (!landing.parent.empty())
        if (engine::Object* parent = engine().find(landing.parent))
            engine().world().setParent(item, parent);
    if (landing.local) item.setLocalPosition(*landing.local);
    // Runs after the local snap, so when a landing sets both, the world position wins.
    if (landing.world) item.setPosition(*landing.world);
    if (landing.sortingOrder) drag::setSortingOrder(item, *landing.sortingOrder);
    if (landing.scaleTo) {
        const engine::Vec3 s = item.localScale();
        engine().tweens().scale(
            item, {.to = {landing.scaleTo->x, landing.scaleTo->y, s.z}, .time = landing.scaleTime});
    }
    for (const auto& name : landing.effects) play(name);
    // Without a colour the cues stay untouched too, because they share the arrow's.
    if (!landing.hideArrow) return;
    hideArrow(*landing.hideArrow);
    for (const auto& cue : landing.cues) setColour(cue, *landing.hideArrow);
}

}  // namespace game
