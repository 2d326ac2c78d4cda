/*
 * Washes stains while the held jet overlaps them, and switches off foam and bubble colliders it
 * meets. The stain under the jet leads by the number in its name to its bubble and foam spots, so
 * one contact updates the whole group.
 */
#include "kit/cleaning/WaterCollider.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "kit/NumberedName.h"
#include "kit/cleaning/CleaningSpots.h"
#include "kit/drag/DragCore.h"

namespace game {

namespace {
bool isStain(const engine::Object& o) {
    return o.tag() == "stain";
}

// Only the foam and bubble spots; the spray's own body, the other tools, the towel and "Next"
// must stay touchable.
void quench(engine::Object& o) {
    if (o.tag() == "S" || o.tag() == "buble") spots::setCollider(o, false);
}
}  // namespace

bool WaterCollider::mine() const {
    return object().name() == "SprayCollider" && !DragCore::glidingHome(object());
}

void WaterCollider::onContactBegin(engine::Object& other) {
    if (!mine()) return;
    if (!isStain(other)) {
        quench(other);
        return;
    }
    engine().log().write("ehehheh");
    spots::addAlpha(other, -kSplash);
}

void WaterCollider::onContactStay(engine::Object& other) {
    if (!mine()) return;
    if (isStain(other))
        rinse(other);
    else
        quench(other);
}

void WaterCollider::rinse(engine::Object& stain) const {
    spots::addAlpha(stain, -kRinse);
    if (engine::Object* drops = find("drop1")) spots::addAlpha(*drops, kDrops);
    const int i = trailingNumber(stain.name());
    // A 0 means no partner spots to look up; the stain and the drops have already changed by then.
    if (i == 0) return;
    engine::Object* bubbles = find(numberedName("buble", i));
    if (bubbles == nullptr) return;
    spots::addAlpha(*bubbles, -kBubbleRinse);
    if (engine::Object* foam = find(numberedName("support", i))) {
        // Read after the fade, so the foam matches this step: bubbles going from 0.6 to 0.55 scale
        // it to 0.55 in x and y. The clamp keeps the scale from turning negative.
        const float left = std::clamp(spots::alpha(*bubbles), 0.0f, 1.0f);
        foam->setLocalScale({left, left, foam->localScale().z});
    }
}

}  // namespace game
