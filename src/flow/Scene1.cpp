#include "flow/Scene1.h"

#include "flow/GameManager.h"
#include "kit/hints/Beckon.h"

namespace game {

void Scene1::onStart() {
    using engine::Ease;
    move("drop", {.to = {-0.09f, -1.29f, 0.0f},
                  .speed = 1.0f,
                  .ease = Ease::Linear,
                  .loop = engine::Loop::Loop});
    move("Next", {.to = {4.08f, 0.18f, 0.0f}, .time = 1.0f, .delay = 0.5f, .ease = Ease::Linear});
    setTapButton("Next", true);
    // "Next" is the one thing to do here: it pulses, and the hint hand taps it after a while.
    if (engine::Object* next = engine().find("Next"))
        next->addBehaviour<Beckon>(Beckon::Motion::Pulse);
}

void Scene1::clickNext() {
    leaveSceneTo(engine(), BuildIndex::LevelSelection);
}

const engine::MethodTable& Scene1::methods() const {
    static const engine::MethodTable table{SK_METHOD(Scene1, clickNext)};
    return table;
}

}  // namespace game
