#include "flow/Scene1.h"

#include "flow/GameManager.h"
#include "kit/Celebration.h"
#include "kit/Pulse.h"
#include "kit/hints/Beckon.h"

namespace game {

void Scene1::onStart() {
    using engine::Ease;
    move("drop", {.to = {-0.09f, -1.29f, 0.0f},
                  .speed = 1.0f,
                  .ease = Ease::Linear,
                  .loop = engine::Loop::Loop});
    // "Next" is the one thing to do here: it pulses, and the hint hand taps it after a while. It
    // comes to rest as a level's "Next" does, far enough inside the edge that its pulse never
    // reaches it.
    if (engine::Object* next = engine().find("Next")) {
        const engine::Vec3 to =
            celebration::restingInside(engine(), *next, {4.08f, 0.18f, 0.0f}, pulsePeak());
        move("Next", {.to = to, .time = 1.0f, .delay = 0.5f, .ease = Ease::Linear});
        next->addBehaviour<Beckon>(Beckon::Motion::Pulse);
    }
    setTapButton("Next", true);
}

void Scene1::clickNext() {
    leaveSceneTo(engine(), BuildIndex::LevelSelection);
}

const engine::MethodTable& Scene1::methods() const {
    static const engine::MethodTable table{SK_METHOD(Scene1, clickNext)};
    return table;
}

}  // namespace game
