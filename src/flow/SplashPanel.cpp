#include "flow/SplashPanel.h"

#include "engine/Engine.h"

namespace game {

void SplashPanel::onStart() {
    startRoutine(changeScene());
}

engine::Routine SplashPanel::changeScene() {
    co_await engine::wait(kSeconds);
    engine().scenes().load(1);
}

}  // namespace game
