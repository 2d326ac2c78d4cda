#pragma once
// The calm "time to rest" scene that closes the day when the screen-time limit has been played
// (see ScreenTime.h): the kitchen at night with a sleepy tune. Nothing here is for the child to
// do. It goes back to the menu by itself when a new day begins, or when a grown-up taps the
// grown-ups' button and passes the gate, which lets play go on today.

#include "kit/SceneController.h"

namespace game {

class RestScene : public SceneController {
    SK_BEHAVIOUR(RestScene)
public:
    void onStart() override;
    /// "RestGrownUp": the parents' gate, then more play today.
    void askToPlayOn();
    /// The gate was passed: today's count starts again and the menu opens.
    void playOn();

    const engine::MethodTable& methods() const override;

private:
    void everyFrame() override;

    bool closesTheDay_ = false;  // it opened on a day whose play was over (not for a look)
};

}  // namespace game
