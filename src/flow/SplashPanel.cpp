/*
 * On start, launches a routine that waits kSeconds, then has the scene manager load the intro by
 * index.
 */
#include "flow/SplashPanel.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "flow/BuildIndex.h"

namespace game {

void SplashPanel::onStart() {
    startRoutine(changeScene());
}

engine::Routine SplashPanel::changeScene() {
    co_await engine::wait(kSeconds);
    engine().scenes().load(indexOf(BuildIndex::Intro));
}

}  // namespace game
