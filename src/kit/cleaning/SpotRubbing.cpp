#include "kit/cleaning/SpotRubbing.h"

#include "engine/Engine.h"
#include "kit/cleaning/CleaningSpots.h"

namespace game {

bool SpotRubbing::mine(const engine::Object& other) const {
    return object().name() == spec_.self && other.tag() == spec_.tag;
}

void SpotRubbing::rub(engine::Object& spot) const {
    if (spec_.done.holds(spots::alpha(spot))) {
        spots::setCollider(spot, false);
        if (!spec_.sound.empty()) stop(spec_.sound);
        return;
    }
    if (!spec_.sound.empty()) playGuarded(spec_.sound);
    spots::addAlpha(spot, spec_.step);
}

void SpotRubbing::onContactBegin(engine::Object& other) {
    if (!mine(other)) return;
    if (spec_.logsBegin) engine().log().write("ehehheh");
    rub(other);
}

void SpotRubbing::onContactStay(engine::Object& other) {
    if (mine(other)) rub(other);
}

void SpotRubbing::onContactEnd(engine::Object& other) {
    if (mine(other) && !spec_.endSound.empty()) stop(spec_.endSound);
}

}  // namespace game
