#pragma once
// The pop-up that lets a grown-up take the child home from a level, the intro, the selection or
// a loading screen: "Leave this level?" with a picture of home ("LeaveYes", held for 1.5 s while
// a ring fills, so a child's stray tap does nothing) and one of play ("LeaveNo", back to the
// game). The back key brings it (and closes it again); on a touch-only device the small home
// button held in a level's corner does. Like the parents' gate it is a panel of the world made at
// run time on a persistent object: it holds every press, and the game's timers go on below it.

#include "engine/Behaviour.h"

namespace game {

class LeaveLevel : public engine::Behaviour {
    SK_BEHAVIOUR(LeaveLevel)
public:
    static constexpr const char* kObjectName = "LeaveLevel";

    /// Shows the pop-up over the current scene.
    static void ask(engine::Engine& engine);
    /// The pop-up while it shows, or nullptr.
    static LeaveLevel* shown(engine::Engine& engine);

    /// "LeaveYes", once held: home to the menu, through the loading screen.
    void Yes();
    /// "LeaveNo" and the back key: the pop-up goes and the game goes on.
    void No();

    void onUpdate() override;

    const engine::MethodTable& methods() const override;

private:
    static LeaveLevel& build(engine::Engine& engine);
    void close(const char* why);

    int scene_ = -1;
};

}  // namespace game
