/*
 * Fades a spot one fixed step per contact callback, the arriving one included, while the named
 * tool touches a spot with its tag.
 */
#include "kit/cleaning/SpotRubbing.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "kit/cleaning/CleaningSpots.h"
#include "kit/drag/DragCore.h"

namespace game {

bool SpotRubbing::mine(const engine::Object& other) const {
    return object().name() == values_.self && other.tag() == values_.tag;
}

void SpotRubbing::rub(engine::Object& spot) const {
    // A tool let go elsewhere may pass over spots on its glide home: only the child's hand rubs.
    if (DragCore::glidingHome(object())) return;
    // The test comes before the step, so the last step may overshoot: at a limit of 0.5, alpha
    // 0.532 still drops to 0.48, and only the next contact finds the spot done and turns its
    // collider off.
    if (values_.done.holds(spots::alpha(spot))) {
        spots::setCollider(spot, false);
        if (!values_.sound.empty()) stop(values_.sound);
        return;
    }
    if (!values_.sound.empty()) playGuarded(values_.sound);
    spots::addAlpha(spot, values_.step);
}

void SpotRubbing::onContactBegin(engine::Object& other) {
    if (!mine(other)) return;
    if (values_.logsBegin) engine().log().write("ehehheh");
    rub(other);
}

void SpotRubbing::onContactStay(engine::Object& other) {
    if (mine(other)) rub(other);
}

void SpotRubbing::onContactEnd(engine::Object& other) {
    if (mine(other) && !values_.endSound.empty()) stop(values_.endSound);
}

}  // namespace game
